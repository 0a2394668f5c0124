// Helpers shared by the standard controls.
#include "controls/control.h"

namespace controls {

RECT ClientRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

// Sent, not posted: the parent's handler has run by the time this returns and may have destroyed
// hwnd, so callers look their state up again afterwards.
void Notify(HWND hwnd, int code) {
  HWND parent = GetParent(hwnd);
  if (parent == 0) return;
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(hwnd, GWW_ID)),
              MAKELPARAM(hwnd, code));
}

HBRUSH CtlColor(HWND hwnd, HDC hdc, int type, int fallback) {
  HWND parent = GetParent(hwnd);
  LRESULT brush = parent != 0 ? SendMessage(parent, WM_CTLCOLOR, static_cast<WPARAM>(hdc),
                                            MAKELPARAM(hwnd, type))
                              : 0;
  return brush != 0 ? static_cast<HBRUSH>(brush) : SysBrush(fallback);
}

HFONT FontOf(HFONT set) {
  return set != 0 ? set : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

ControlDC::ControlDC(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)), oldFont_(0) {
  if (dc_ != 0) oldFont_ = SelectObject(dc_, FontOf(font));
}

ControlDC::~ControlDC() {
  if (dc_ == 0) return;
  // The earlier font goes back first, so the control's font is not left selected in a released
  // context.
  if (oldFont_ != 0) SelectObject(dc_, oldFont_);
  ReleaseDC(hwnd_, dc_);
}

void RaisedBevel(HDC hdc, const RECT& r, int shadow) {
  FillSys(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, COLOR_BTNHIGHLIGHT);
  FillSys(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, COLOR_BTNHIGHLIGHT);
  // Each further line steps in by one pixel at both ends, which keeps it off the highlight. For r
  // = (0, 0, 10, 10) and shadow 2 the bottom lines are y 9 from x 0 to 9, then y 8 from x 1 to 8.
  for (int i = 0; i < shadow; ++i) {
    FillSys(hdc, RECT{r.left + i, r.bottom - 1 - i, r.right - i, r.bottom - i}, COLOR_BTNSHADOW);
    FillSys(hdc, RECT{r.right - 1 - i, r.top + i, r.right - i, r.bottom - i}, COLOR_BTNSHADOW);
  }
}

}  // namespace controls
