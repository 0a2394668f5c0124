// Help: the main window's topic, and the F1 hook that sends help requests to the innermost open
// window of the player.
#pragma once

#include "discdb/program_dialog.h"
#include "win/windows.h"

// FILTERFUNC posts kHelpRequest to ask a window for its help topic.
inline constexpr char helpFile[] = "spindex.hlp";

// Opens the help topic of the current mode (6 for the mini window, 2 for the standard one).
void ShowModeHelp(HWND window);

// The message-filter hook: F1 in a dialog box or the main loop posts kHelpRequest to the Set track
// title dialog, else the Program dialog, else the main window. Always passes the message on and
// returns 0.
DWORD FILTERFUNC(int code, WPARAM wParam, LPARAM lParam);
