#include "display/colors.h"

#include <cstdint>

#include "core/player_state.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/dialog.h"

namespace {

constexpr COLORREF kTitleText = RGB(0, 0, 120);
constexpr COLORREF kLabelText = RGB(192, 192, 192);
constexpr COLORREF kValueText = RGB(0, 255, 255);

}  // namespace

HBRUSH ControlColor(HWND window, HDC dc, HWND control, int type) {
  SetBkMode(dc, TRANSPARENT);
  if ((type == CTLCOLOR_LISTBOX || type == CTLCOLOR_STATIC) && PlayerState.miniMode == 0 &&
      control != 0 && control == GetDlgItem(window, IDC_TITLE)) {
    SetTextColor(dc, kTitleText);
    return faceBrush;
  }
  SetTextColor(dc, RGB(0, 0, 0));
  if (type != CTLCOLOR_STATIC) return faceBrush;
  const auto id = static_cast<std::int16_t>(GetWindowWord(control, GWW_ID));
  SetTextColor(dc, id == -1 || id == IDC_MINI_TRACK ? kLabelText : kValueText);
  return blackBrush;
}

void PaintWindowFace(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HPEN highlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  RECT frame;
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  HGDIOBJ kept = SelectObject(dc, shadow);
  MoveTo(dc, 0, 0);
  LineTo(dc, width, 0);
  SelectObject(dc, highlight);
  MoveTo(dc, 0, 1);
  LineTo(dc, width, 1);
  SelectObject(dc, kept);
  DeleteObject(shadow);
  DeleteObject(highlight);
  EndPaint(window, &ps);
}
