// The play list of the current disc in the disc database: its text form is every 0-based track
// index in decimal followed by one blank, last one included ("2 0 1 ").
#pragma once

// Fills programOrder and programLength from the stored list, which ends at its first value that
// is not a track of the disc, at its end, or after 100 entries. Nothing stored, or nothing valid,
// gives every track once in disc order.
void LoadPlayList();

// The text form of programOrder (at most 300 characters); it lives until the next call.
const char* FormatPlayList();

// Writes text as the stored list unless it equals what is stored; true when it wrote.
bool StorePlayList(const char* text);
