// The modal menu loop: pop-up menus tracked with the mouse and the keyboard, on their own or
// below a window's menu bar and system-menu box.
#pragma once

#include "win/windef.h"

namespace menu {

// Runs the loop for a pop-up menu at the screen point (TrackPopupMenu).
BOOL TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* noDismiss);

// Runs menu mode on a window's menu bar and system menu: command is SC_MOUSEMENU (a press on
// the bar or, with HTSYSMENU in the low bits, on the system-menu box; lParam the screen point)
// or SC_KEYMENU (lParam 0 for Alt or F10, else the character typed with Alt).
void RunMenuMode(HWND owner, UINT command, LPARAM lParam);

// The bar item shown selected in the window's menu bar (-1 when none).
int SelectedBarItem(HWND owner);

}  // namespace menu
