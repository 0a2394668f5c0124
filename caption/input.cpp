// The caption's input operations: the system menu dropped from its box, the state of its items
// and the push-button tracking of the minimize and maximize boxes.
#include "caption/frame_style.h"

using namespace caption;

BOOL ShowCaptionSysMenu(HWND hwnd) {
  if ((StyleOf(hwnd) & WS_SYSMENU) == 0) return FALSE;
  HDC hdc = GetWindowDC(hwnd);
  if (hdc == 0) return TRUE;
  DrawSysMenuBox(hdc, hwnd, TRUE);

  DWORD style = StyleOf(hwnd);
  POINT anchor = IsLeftCaption(style) ? POINT{-1, 0} : POINT{0, -1};
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style | WS_SYSMENU));
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  UpdateSysMenuItems(hwnd, menu);
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));

  // Separators do not count; two more item heights cover the menu's edges.
  int item = GetSystemMetrics(SM_CYMENU);
  int height = 0;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (GetMenuItemID(menu, i) != 0) height += item;
  }
  height += 2 * item;

  ClientToScreen(hwnd, &anchor);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  RECT box;
  GetSysMenuBoxRect(hwnd, &box);
  if (anchor.y + height > desktop.bottom) anchor.y = box.top - height - 1;
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, anchor.x, anchor.y, 0, hwnd, &box);

  DrawSysMenuBox(hdc, hwnd, FALSE);
  ReleaseDC(hwnd, hdc);
  return TRUE;
}

void UpdateSysMenuItems(HWND hwnd, HMENU menu) {
  DWORD style = StyleOf(hwnd);
  bool zoomed = IsZoomed(hwnd) != 0;
  bool iconic = IsIconic(hwnd) != 0;
  auto set = [menu](UINT command, bool enabled) {
    EnableMenuItem(menu, command, enabled ? MF_ENABLED : MF_GRAYED);
  };
  set(SC_MOVE, !zoomed && !iconic && (style & (WS_BORDER | WS_DLGFRAME)) != 0);
  set(SC_SIZE, (style & WS_THICKFRAME) != 0 && !iconic && !zoomed);
  set(SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0);
  set(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) != 0 || iconic);
  set(SC_RESTORE, zoomed);
}

BOOL TrackCaptionButton(HWND hwnd, int hit, LPCRECT box) {
  if (box == nullptr || !IsWindow(hwnd)) return FALSE;
  BOOL minimize = hit == HTMINBUTTON ? TRUE : FALSE;
  bool pressed = true;
  DrawCaptionButton(0, hwnd, minimize, TRUE);
  SetCapture(hwnd);
  BOOL released = FALSE;
  // Only mouse messages are taken; everything else waits in the queue until the release.
  for (;;) {
    if (GetCapture() != hwnd) break;
    MSG m;
    if (!PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
      // Every pending event has been read: a button that is up lost its release.
      if ((GetKeyState(VK_LBUTTON) & 0x8000) == 0) break;
      continue;
    }
    if (m.message == WM_MOUSEMOVE) {
      bool over = PtInRect(box, m.pt) != 0;
      if (over != pressed) {
        pressed = over;
        DrawCaptionButton(0, hwnd, minimize, pressed ? TRUE : FALSE);
      }
    } else if (m.message == WM_LBUTTONUP) {
      released = PtInRect(box, m.pt);
      break;
    }
  }
  if (pressed) DrawCaptionButton(0, hwnd, minimize, FALSE);
  if (GetCapture() == hwnd) ReleaseCapture();
  return released;
}
