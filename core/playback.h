// Playing the play order run by run and following the device while a disc is ready.
#pragma once

#include "win/windows.h"

// Plays from the TMSF point (1-based track, minutes, seconds, frames) through the run of
// consecutive tracks that starts at entry playIndex, with a completion message to window; sets
// nextIndex to the entry after the run. Waits until the device names the track 25 times in a
// row (at most 3000 ms; not at all when the device refuses the play), then selects the entry at
// playIndex and shows its title.
void PlayFrom(HWND window, int track, int minutes, int seconds, int frames);

// The end of a run: the next run plays, or the order starts again (continuous play) or ends
// with entry 0 selected.
void EndOfRun(HWND window);

// The completion message of a play: a successful end goes on with the next run.
void PlayNotify(HWND window, WPARAM code);

// The last step of a poll while a disc is ready: follows the device's mode and position, and
// refreshes the read-outs and the buttons.
void TrackPlayback(HWND window);
