// Loaded icons, for the window manager: the picture of an icon as a surface.
#pragma once

#include "gdi/surface.h"
#include "win/windef.h"

namespace resource {

// Fills surface with the 32 x 32 picture of icon for a native window icon. Pixels are
// 0xAARRGGBB: the colour with alpha 0xFF where the icon is opaque, 0 where it is transparent.
// The dirty area covers the whole surface. False, surface unchanged, for an invalid icon.
bool IconSurface(HICON icon, gdi::Surface& surface);

}  // namespace resource
