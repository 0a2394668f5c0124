// The window manager's tables: classes and windows, and the lookups every USER source shares.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gdi/surface.h"
#include "win/window.h"

namespace user {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  WNDCLASS info{};
  std::string menuName;  // copies of the strings WNDCLASS points at
};

struct Window {
  HWND handle = 0;
  const WindowClass* cls = nullptr;
  WNDPROCPTR proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = 0;             // the desktop for top-level windows
  HWND owner = 0;              // top-level windows only
  std::vector<HWND> children;  // Z order: the first is on top
  HINSTANCE instance = 0;
  WORD id = 0;     // child windows
  HMENU menu = 0;  // top-level windows
  RECT rect{};     // window rectangle, in the parent's client coordinates
  RECT client{};   // client rectangle, in the parent's client coordinates
  std::string text;
  std::vector<std::pair<std::string, HANDLE>> props;
  std::vector<BYTE> extra;

  bool created = false;        // WM_NCCREATE has been answered
  bool destroying = false;     // DestroyWindow has begun
  bool topmost = false;        // WS_EX_TOPMOST: in the topmost band with what it owns
  bool nativeTopmost = false;  // what the host was last told
  bool ncActive = false;       // the frame is drawn active (WM_NCACTIVATE)
  RECT restoreRect{};          // the rectangle before a maximize

  // Painting: the client area still to paint (client coordinates), whether the background
  // must be erased first, and whether the frame must be painted.
  RECT update{};
  bool erase = false;
  bool ncDirty = false;

  // Top-level windows own the framebuffer their whole tree draws into.
  std::unique_ptr<gdi::Surface> surface;
};

// The desktop window: parent of every top-level window, covering the screen.
HWND Desktop();

// The window behind a handle, null for invalid or destroyed handles.
Window* Find(HWND hwnd);
// A new window entry with a fresh handle; the desktop is created on first use.
Window* Allocate();
// Removes the entry; the handle is not reused for a long while.
void Release(HWND hwnd);

const WindowClass* FindClass(LPCSTR name);

inline bool IsTopLevel(const Window& w) {
  return w.parent == Desktop();
}
// The top-level window that contains w (w itself when it is top-level).
Window* TopLevelOf(Window* w);
// Visible, with every ancestor visible.
bool IsReallyVisible(const Window& w);

// The origin of w's client area (or of its whole window) in the coordinates of its top-level
// window's framebuffer, and in screen coordinates.
POINT ClientOriginInSurface(const Window& w);
POINT WindowOriginInSurface(const Window& w);
POINT ClientOriginOnScreen(const Window& w);
RECT WindowRectOnScreen(const Window& w);

// Top-level windows, front to back.
const std::vector<HWND>& TopLevelWindows();

}  // namespace user
