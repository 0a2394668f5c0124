// The disc database: one section per disc in the profile file, named by the disc identifier,
// holding the disc title, one title per track and the play list. Nothing is cached: every read
// and write goes to the file. Track numbers are 1-based.
#pragma once

#include <cstdint>

// Every per-disc value is read into a buffer of this size.
inline constexpr int kDiscValueSize = 350;

inline constexpr char discDbFile[] = "spindex.ini";

// The section of the current disc, as FormatDiscSection left it.
extern char discSection[11];

// The section name of a disc: its identifier in unsigned decimal.
const char* FormatDiscSection(std::uint32_t discId);

// The key of track n: trackKeyFormat with n ("Track 01"). The text lives until the next call.
const char* FormatTrackKey(int n);

// Reads key of the current disc's section into text (kDiscValueSize bytes) and returns its
// length: 0 when nothing is stored, and also when the section carries the identity of another
// disc (one whose disc id is the same): that disc's data are not this one's.
int ReadDiscValue(const char* key, char* text);

// Reads the title of track n into text (kDiscValueSize bytes): the stored title, else the one the
// disc carries. False when there is neither; text then holds the track's key.
bool ReadTrackTitle(int n, char* text);

// The title line of the standard window for currentTrack: empty while no disc is ready. Nothing
// in mini mode.
void ShowTrackTitle();

// Reads the disc title into text (kDiscValueSize bytes): the stored title, else the one the disc
// carries; false when there is neither.
bool ReadDiscTitle(char* text);
void WriteDiscTitle(const char* text);
void WriteTrackTitle(int n, const char* text);
// Stores the identity of the disc in the drive, when one is known, so that the section is known
// to hold this disc's data.
void WriteDiscIdentity();
