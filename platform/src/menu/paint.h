// Drawing a menu bar and the inside of a pop-up menu.
#pragma once

#include "menu/layout.h"

namespace menu {

// The bar index of the system-menu box when it is selected in menu mode.
constexpr int kSystemEntry = -2;

// Paints the menu bar into bar (coordinates of hdc) with item selected highlighted (-1: none).
void PaintBar(HDC hdc, const RECT& bar, const Menu& m, int selected);

// Paints a pop-up's client area with item selected highlighted (-1: none).
void PaintPopup(HDC hdc, const Menu& m, const PopupLayout& layout, int selected);

// Where the label of pop-up item index is drawn (DT_LEFT | DT_VCENTER | DT_SINGLELINE).
RECT PopupLabelRect(const PopupLayout& layout, std::size_t index);

}  // namespace menu
