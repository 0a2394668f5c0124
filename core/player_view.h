// The view of the player that the desktop's media controls read: refreshed wherever the track,
// the time shown, the buttons, the options or the titles change.
#pragma once

#include "win/windows.h"

// Publishes the player's state for window (0 while the main window goes away).
void RefreshPlayerView(HWND window);

// The titles of the current disc changed (or were shown anew); the next refresh reads them.
void MarkViewTitlesStale();
