// The six transport buttons of both main windows: which can be used in the player's state, their
// owner-drawn faces, and the controls of the mini window.
#pragma once

#include "win/controls.h"
#include "win/windows.h"

// Enables and disables the transport buttons (and the standard window's seek bar) of window.
void UpdateButtons(HWND window);

// WM_DRAWITEM: face, bevel, picture and focus rectangle of one transport button.
void DrawPlayerButton(HWND window, const DRAWITEMSTRUCT* item);

// The mini window's six 20 x 20 buttons in a row and its two text lines below them.
void CreateMiniControls(HWND window);
