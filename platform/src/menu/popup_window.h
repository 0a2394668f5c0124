// The window a pop-up menu shows in: a top-level WS_POPUP | WS_BORDER window of our own class
// that paints the menu with its selected item, and is never activated.
#pragma once

#include "win/windef.h"

namespace menu {

// Shows menu's pop-up window with its client area's top-left corner at topLeft; 0 on failure.
HWND ShowPopupWindow(HMENU menu, POINT topLeft, SIZE client);
// Highlights item selected (-1: none) and repaints at once.
void SetPopupSelection(HWND popup, int selected);

}  // namespace menu
