#include "menu/paint.h"

#include <algorithm>
#include <string>

#include "gdi/fill.h"
#include "menu/menu_text.h"
#include "win/gdi.h"
#include "win/window.h"

namespace menu {
namespace {

using gdi::FillSys;

// The check mark: a tick seven pixels wide, each column two pixels tall, around (x, cy).
void DrawCheck(HDC hdc, int x, int cy, COLORREF color) {
  static constexpr int kTop[7] = {0, 1, 2, 1, 0, -1, -2};
  HBRUSH b = ::CreateSolidBrush(color);
  for (int i = 0; i < 7; ++i) {
    RECT r{x + i, cy + kTop[i], x + i + 1, cy + kTop[i] + 2};
    ::FillRect(hdc, &r, b);
  }
  ::DeleteObject(b);
}

// The sub-menu marker: a solid triangle pointing right, seven pixels tall, apex at the right.
void DrawArrow(HDC hdc, int x, int cy, COLORREF color) {
  HBRUSH b = ::CreateSolidBrush(color);
  for (int i = 0; i < 4; ++i) {
    RECT r{x + i, cy - 3 + i, x + i + 1, cy + 4 - i};
    ::FillRect(hdc, &r, b);
  }
  ::DeleteObject(b);
}

void Text(HDC hdc, std::string_view text, RECT r, UINT format) {
  if (text.empty()) return;
  std::string copy(text);
  ::DrawText(hdc, copy.c_str(), -1, &r, format | DT_SINGLELINE | DT_VCENTER);
}

int TextColor(const Item& item, bool selected) {
  if (item.IsInactive()) return COLOR_GRAYTEXT;
  return selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
}

// Selects the menu font and a transparent background for the life of the object.
class TextSetup {
 public:
  explicit TextSetup(HDC hdc) : hdc_(hdc) {
    font_ = ::SelectObject(hdc, MenuFont());
    mode_ = ::SetBkMode(hdc, TRANSPARENT);
    color_ = ::GetTextColor(hdc);
  }
  ~TextSetup() {
    ::SetTextColor(hdc_, color_);
    ::SetBkMode(hdc_, mode_);
    ::SelectObject(hdc_, font_);
  }
  TextSetup(const TextSetup&) = delete;
  TextSetup& operator=(const TextSetup&) = delete;

 private:
  HDC hdc_;
  HGDIOBJ font_;
  int mode_;
  COLORREF color_;
};

}  // namespace

void PaintBar(HDC hdc, const RECT& bar, const Menu& m, int selected) {
  TextSetup setup(hdc);
  FillSys(hdc, bar, COLOR_MENU);
  BarLayout layout = LayoutBar(m, bar.right - bar.left);
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    RECT r = layout.items[i];
    OffsetRect(&r, bar.left, bar.top);
    r.right = std::min(r.right, bar.right);
    bool sel = static_cast<int>(i) == selected;
    if (sel) FillSys(hdc, r, COLOR_HIGHLIGHT);
    ::SetTextColor(hdc, ::GetSysColor(TextColor(m.items[i], sel)));
    Text(hdc, SplitText(m.items[i].text).label, r, DT_CENTER);
  }
  RECT line{bar.left, bar.bottom - 1, bar.right, bar.bottom};
  FillSys(hdc, line, COLOR_WINDOWFRAME);
}

RECT PopupLabelRect(const PopupLayout& layout, std::size_t index) {
  RECT r = layout.items[index];
  r.left += kCheckWidth;
  r.right -= kArrowWidth;
  return r;
}

void PaintPopup(HDC hdc, const Menu& m, const PopupLayout& layout, int selected) {
  TextSetup setup(hdc);
  RECT all{0, 0, layout.size.cx, layout.size.cy};
  FillSys(hdc, all, COLOR_MENU);
  for (int x : layout.dividers) FillSys(hdc, RECT{x, 0, x + 1, layout.size.cy}, COLOR_WINDOWFRAME);
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    const Item& item = m.items[i];
    const RECT& r = layout.items[i];
    if (item.IsSeparator()) {
      int y = (r.top + r.bottom) / 2;
      FillSys(hdc, RECT{r.left, y, r.right, y + 1}, COLOR_MENUTEXT);
      continue;
    }
    bool sel = static_cast<int>(i) == selected;
    if (sel) FillSys(hdc, r, COLOR_HIGHLIGHT);
    COLORREF color = ::GetSysColor(TextColor(item, sel));
    ::SetTextColor(hdc, color);
    int cy = (r.top + r.bottom) / 2;
    if ((item.flags & MF_CHECKED) != 0)
      DrawCheck(hdc, r.left + (kCheckWidth - 7) / 2, cy - 1, color);
    ItemText t = SplitText(item.text);
    Text(hdc, t.label, PopupLabelRect(layout, i), DT_LEFT);
    RECT accel = r;
    accel.right = layout.accelRight[i];
    Text(hdc, t.accel, accel, DT_RIGHT | DT_NOPREFIX);
    if (item.IsPopup()) DrawArrow(hdc, r.right - kArrowWidth + (kArrowWidth - 4) / 2, cy, color);
  }
}

}  // namespace menu
