/*
 * Measures item texts in the menu font on a temporary memory DC and turns them into rectangles,
 * without drawing or changing the menu. LayoutBar places items in one pass from left to right;
 * LayoutPopup works a column at a time, since a column's width is known only once its texts are
 * measured. Both return one rectangle per item in menu order, so an item's index also finds its
 * rectangle.
 */
#include "menu/layout.h"

#include <algorithm>
#include <string>

#include "menu/menu_text.h"
#include "win/gdi.h"
#include "win/window.h"

namespace menu {
namespace {

// A memory DC with the menu font selected, for measuring.
class MeasureDC {
 public:
  MeasureDC() : dc_(::CreateCompatibleDC(0)) { old_ = ::SelectObject(dc_, MenuFont()); }
  // The previous font is selected back before the DC is deleted, as GDI expects.
  ~MeasureDC() {
    ::SelectObject(dc_, old_);
    ::DeleteDC(dc_);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_ = 0;
};

int Width(HDC dc, std::string_view text, UINT format) {
  if (text.empty()) return 0;
  RECT r{0, 0, 0, 0};
  // DrawText is given -1 as the length and so needs a terminated string, which a string_view does
  // not promise.
  std::string copy(text);
  ::DrawText(dc, copy.c_str(), -1, &r, format | DT_CALCRECT | DT_SINGLELINE);
  return r.right - r.left;
}

}  // namespace

HFONT MenuFont() {
  return static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

int LabelWidth(std::string_view text) {
  MeasureDC dc;
  return Width(dc.get(), text, 0);
}

BarLayout LayoutBar(const Menu& m, int width) {
  MeasureDC dc;
  BarLayout out;
  // Each row is SM_CYMENU high; one line under the last row separates the bar from the client.
  int rowHeight = ::GetSystemMetrics(SM_CYMENU);
  int x = 0;
  int row = 0;
  std::size_t rowStart = 0;
  std::size_t helpAt = m.items.size();  // first MF_HELP item of the current row
  // Moves the current row's help item and those after it right until the last one touches the
  // bar's edge. In a bar 300 wide, a row ending at 140 shifts them by 160; a row that is already
  // full stays put.
  auto finishRow = [&](std::size_t end) {
    if (helpAt >= end) return;
    int shift = width - out.items[end - 1].right;
    if (shift <= 0) return;
    for (std::size_t k = helpAt; k < end; ++k) OffsetRect(&out.items[k], shift, 0);
  };
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    const Item& item = m.items[i];
    int w = Width(dc.get(), SplitText(item.text).label, 0) + 2 * kBarPadding;
    bool forced = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
    // The i > rowStart test gives each row at least one item: neither an item wider than the bar
    // nor a break flag on a row's first item can leave an empty row.
    if (i > rowStart && (forced || x + w > width)) {
      finishRow(i);
      ++row;
      x = 0;
      rowStart = i;
      helpAt = m.items.size();
    }
    if ((item.flags & MF_HELP) != 0 && helpAt == m.items.size()) helpAt = i;
    out.items.push_back(RECT{x, row * rowHeight, x + w, (row + 1) * rowHeight});
    x += w;
  }
  finishRow(m.items.size());
  out.height = (row + 1) * rowHeight + 1;
  return out;
}

PopupLayout LayoutPopup(const Menu& m) {
  MeasureDC dc;
  PopupLayout out;
  int itemHeight = ::GetSystemMetrics(SM_CYMENU);
  out.items.resize(m.items.size());
  out.accelRight.resize(m.items.size());
  int columnLeft = 0;
  std::size_t i = 0;
  while (i < m.items.size()) {
    // One column: from i up to the next item that breaks.
    std::size_t end = i + 1;
    while (end < m.items.size() && (m.items[end].flags & (MF_MENUBREAK | MF_MENUBARBREAK)) == 0) {
      ++end;
    }
    if (i > 0 && (m.items[i].flags & MF_MENUBARBREAK) != 0) {
      out.dividers.push_back(columnLeft);
      columnLeft += 1;
    }
    int label = 0;
    int accel = 0;
    for (std::size_t k = i; k < end; ++k) {
      ItemText t = SplitText(m.items[k].text);
      label = std::max(label, Width(dc.get(), t.label, 0));
      accel = std::max(accel, Width(dc.get(), t.accel, DT_NOPREFIX));
    }
    // With a label of 40 and an accelerator of 30 the column is 16 + 40 + 16 + 30 + 16 = 118 wide;
    // without accelerators the gap goes too, leaving 72.
    int width = kCheckWidth + label + (accel > 0 ? kAccelGap + accel : 0) + kArrowWidth;
    int y = 0;
    for (std::size_t k = i; k < end; ++k) {
      int h = m.items[k].IsSeparator() ? kSeparatorHeight : itemHeight;
      out.items[k] = RECT{columnLeft, y, columnLeft + width, y + h};
      out.accelRight[k] = columnLeft + width - kArrowWidth;
      y += h;
    }
    out.size.cx = columnLeft + width;
    out.size.cy = std::max<int>(out.size.cy, y);
    columnLeft += width;
    i = end;
  }
  return out;
}

}  // namespace menu
