// The Program dialog: the editor of the current disc's section. The user names the disc, sees
// every track under its title and builds the play list; OK stores everything and brings
// playback in line with the new list, Cancel keeps nothing.
#pragma once

#include <cstdint>

#include "win/windows.h"

// The disc the open dialog was filled from. OK stores only while that disc is still ready.
extern std::uint32_t programDiscId;
extern std::int16_t programTrackCount;

// The last timed notification of the track list and whether it completed a double click.
extern DWORD lastListTick;
extern std::int16_t lastWasDblClick;

// The help request that the F1 hook posts to the innermost open window of the program.
inline constexpr UINT kHelpRequest = WM_USER + 3;

// The procedure of the dialog "PROGRAM".
BOOL PROGRAMDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Track k (0-based) of the dialog is called text: its track-list entry and every play-list entry
// of that track take it; the play-list entries keep their places and track indexes.
void RenameTrack(HWND dialog, int k, const char* text);

// The text of entry index of list (at most size - 1 bytes, never cut inside a character) into
// text; 0 characters when the entry does not exist.
int ReadListEntry(HWND list, int index, char* text, int size);
