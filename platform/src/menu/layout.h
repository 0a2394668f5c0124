// Where the items of a menu bar and of a pop-up menu go, measured in the menu font.
#pragma once

#include <vector>

#include "menu/menu_table.h"

namespace menu {

// Metrics of the classic look, in pixels.
constexpr int kBarPadding = 7;   // left and right of a bar item's text
constexpr int kCheckWidth = 16;  // the check-mark column left of a pop-up item's text
constexpr int kArrowWidth = 16;  // the sub-menu arrow column at the right
constexpr int kAccelGap = 16;    // between the label and the accelerator column
constexpr int kSeparatorHeight = 6;

// The menu font: the system font.
HFONT MenuFont();

struct BarLayout {
  std::vector<RECT> items;  // per item, relative to the bar's top-left corner
  int height = 0;           // the whole bar, its bottom line included
};

// Lays the items out in rows of SM_CYMENU - 1 pixels for a bar of the given width. Items wrap
// to a new row when they do not fit, or at MF_MENUBREAK or MF_MENUBARBREAK; an MF_HELP item and
// those after it go to the right end of their row.
BarLayout LayoutBar(const Menu& m, int width);

struct PopupLayout {
  std::vector<RECT> items;      // per item, in the pop-up's client coordinates
  std::vector<int> dividers;    // x of the vertical lines before MF_MENUBARBREAK columns
  std::vector<int> accelRight;  // per item: where its accelerator text ends (right-aligned)
  SIZE size{0, 0};              // the client area
};

// Lays the items out in columns: items SM_CYMENU high, separators kSeparatorHeight; an item
// with MF_MENUBREAK or MF_MENUBARBREAK starts a new column (the latter behind a dividing line).
PopupLayout LayoutPopup(const Menu& m);

// The width of a label as DrawText shows it (prefixes taken out) in the menu font.
int LabelWidth(std::string_view text);

}  // namespace menu
