// The menu commands, the transport buttons and the track menu, as they reach a main window.
#pragma once

#include "win/windows.h"

// Carries out command id for window; the mini window's buttons (1200 to 1205) count as the standard
// ones. 0 when the command is finished, 1 when the message still needs the window's default
// processing (the transport buttons, system commands and identifiers not known here).
WORD HandleCommand(HWND window, UINT id, HWND control, WORD notification);

// Always on top of the mini window on or off, with its system-menu check mark.
void ToggleOnTop(HWND window);
