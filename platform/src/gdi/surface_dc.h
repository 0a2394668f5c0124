// The seam between the window manager and GDI: device contexts that draw into a window's
// framebuffer.
#pragma once

#include "gdi/surface.h"
#include "win/windef.h"

namespace gdi {

// Makes a device context that draws into surface. origin is where logical (0, 0) lies on the
// surface; clip (surface coordinates) bounds every drawing operation. The context starts with
// the default attributes and objects (black pen, white brush, system font, black text, white
// opaque background). owner is the window the context belongs to (0 for none).
HDC CreateSurfaceDC(Surface* surface, POINT origin, const RECT& clip, HWND owner);

// Narrows the clip of a context made by CreateSurfaceDC (surface coordinates).
void SetSurfaceClip(HDC hdc, const RECT& clip);

// The window a context was made for, 0 for memory contexts or invalid handles.
HWND SurfaceDCOwner(HDC hdc);

// Frees every context that draws into surface (the window is going away); later use of their
// handles draws nothing.
void ForgetSurface(const Surface* surface);

}  // namespace gdi
