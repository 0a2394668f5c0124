// The track quick-play menu: one item per entry of the active order, chosen items arriving as
// WM_COMMAND 3000 + entry at the window.
#pragma once

#include "win/windows.h"

// The text of the item for entry i into buffer (300 bytes): "[T03 - 04:05] title", with the
// title's ampersands doubled, or "[T03 - 04:05] Track  03" for a track without a title.
void FormatTrackMenuItem(int i, char* buffer);

// A new pop-up menu with one item per entry of the active order (item i is command 3000 + i),
// starting a new column at every 25th; the caller destroys it.
HMENU BuildTrackMenu();

// Pops the menu up at point (client coordinates of window) and tracks it; nothing while no disc
// is ready.
void ShowTrackMenu(HWND window, POINT point);
