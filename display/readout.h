// The read-outs of both main windows: track number, elapsed time, track length, seek bar and the
// total line of the standard window; the track line and remaining time of the mini window. Each
// control is set only when the value it shows changed.
#pragma once

#include <cstdint>

#include "win/windows.h"

// The last text of FormatMinSec; each call overwrites it.
extern char timeText[10];

// "%02d:%02d" of seconds as minutes and the rest, both truncated toward zero: -5 gives 00:-5.
const char* FormatMinSec(int seconds);

// Sets four controls from first on: first gets text from character 0, first + 1 from character
// 1, first + 2 from character 3 and first + 3 from character 4 (the colon is its own control).
void SetDigitGroup(HWND window, int first, const char* text);

// What the read-outs last showed; -2 until the first call and after a reset.
struct DisplayCache {
  std::int16_t shownTrack = -2;
  std::int16_t shownLength = -2;
  std::int16_t shownElapsed = -2;
  std::int16_t shownDiscSeconds = -2;
  std::int16_t shownTrackCount = -2;
};
extern DisplayCache displayCache;

// Shows the 1-based track (or -1: no disc) with its length and the elapsed seconds in window's
// controls. With reset nonzero only forgets what was shown, so the next call rewrites everything.
void UpdateDisplay(HWND window, int track, int trackLength, int elapsed, int reset);
