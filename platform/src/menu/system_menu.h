// The system menu of a window: its own copy of the classic items, and their state.
#pragma once

#include "win/windef.h"

namespace menu {

// Enables or grays the classic items by the window's style and state (maximized, minimized),
// as before the frame shows the menu. Items the program added are left alone.
void UpdateSystemMenu(HWND hwnd, HMENU menu);

}  // namespace menu
