// The window procedure of both main windows.
#pragma once

#include "win/windows.h"

inline constexpr char miniClassName[] = "KOVAPlayMicroWin";

// Hands each message to the part of the player that owns it; the rest goes to the default
// processing of the window's own kind: the small caption's for the mini window, the platform's for
// the standard window.
LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the focus on the standard window's transport button that fits the player's state: Eject
// without a disc, else Pause while playing, else Play.
void FocusTransportButton(HWND window);
