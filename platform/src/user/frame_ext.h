// Hooks through which the menu and scroll-bar facilities take part in windows and their default
// frame: the window manager lays out the menu bar and the window scroll bars, and hands their
// painting, their clicks and the menus' lifetime to whoever has registered here. Unset hooks
// leave those parts blank and inert.
#pragma once

#include "gdi/surface.h"
#include "win/window.h"

namespace user {

struct FrameExtensions {
  // Height of the menu bar of a window of the given width (SM_CYMENU when unset).
  int (*menuBarHeight)(HWND hwnd, HMENU menu, int width) = nullptr;
  // Paints the menu bar into the window DC; bar is in window coordinates.
  void (*paintMenuBar)(HWND hwnd, HDC windowDC, const RECT& bar) = nullptr;
  // Carries out SC_MOUSEMENU and SC_KEYMENU (wParam of WM_SYSCOMMAND, low four bits kept).
  void (*menuCommand)(HWND hwnd, UINT command, LPARAM lParam) = nullptr;
  // Paints the window's own scroll bars (WS_VSCROLL, WS_HSCROLL); rects in window coordinates.
  void (*paintScrollBars)(HWND hwnd, HDC windowDC, const RECT& vertical,
                          const RECT& horizontal) = nullptr;
  // A press on a window scroll bar (HTVSCROLL or HTHSCROLL) at a screen point.
  void (*scrollBarPress)(HWND hwnd, int hit, POINT screen) = nullptr;
  // Loads the menu named by a window class (lpszMenuName) for a new top-level window.
  HMENU (*loadMenu)(HINSTANCE instance, LPCSTR name) = nullptr;
  // Frees the menu of a top-level window that is being destroyed.
  void (*destroyMenu)(HMENU menu) = nullptr;
  // The picture of a class icon, given to a new top-level window's native window.
  bool (*iconPicture)(HICON icon, gdi::Surface& picture) = nullptr;
};

FrameExtensions& Extensions();

// Adds a function called for every window just before it goes away (after WM_NCDESTROY), so a
// facility can forget what it keeps about the window.
void AddWindowGoneHandler(void (*handler)(HWND hwnd));

}  // namespace user
