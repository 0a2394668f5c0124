// The Set track title dialog, opened from the Program dialog: steps through the tracks one at a
// time and edits their titles in slots; Done copies the slots into the Program dialog's track
// list and play list.
#pragma once

#include "core/player_state.h"
#include "discdb/disc_db.h"
#include "win/windows.h"

// One slot per track, kept from one opening to the next. A slot can hold a stored title of any
// length the disc database returns; what the user types is taken up to kTypedTitleLength.
inline constexpr int kTypedTitleLength = 39;
extern char titleSlots[kMaxTracks][kDiscValueSize];

// The 1-based number of the track shown.
extern int titleTrack;

// The procedure of the dialog "SETITLEBOX"; its initialisation value is the 0-based index of the
// first track to show.
BOOL SETITLEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
