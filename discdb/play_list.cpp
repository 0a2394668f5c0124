/*
 * Converts the play list between PlayerState.programOrder and its stored text, 0-based track
 * numbers each followed by a blank. In memory the list ends with -1, which programLength does not
 * count. A disc without a usable stored list gets its tracks in disc order.
 */
#include "discdb/play_list.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/player_state.h"
#include "core/text.h"
#include "discdb/disc_db.h"
#include "win/profile.h"

namespace {

constexpr char kPlayListKey[] = "playlist";
char playListText[kDiscValueSize] = {};

void LoadDiscOrder() {
  for (int i = 0; i < PlayerState.trackCount; ++i) {
    PlayerState.programOrder[i] = static_cast<std::int16_t>(i);
  }
  PlayerState.programOrder[PlayerState.trackCount] = -1;
  PlayerState.programLength = PlayerState.trackCount;
}

}  // namespace

void LoadPlayList() {
  char text[kDiscValueSize];
  if (ReadDiscValue(kPlayListKey, text) == 0) {
    LoadDiscOrder();
    return;
  }
  int p = 0;
  int i = 0;
  while (text[p] != '\0') {
    // As atoi: blanks, a sign and digits; the value kept in 16 bits.
    const auto v =
        static_cast<std::int16_t>(static_cast<std::int32_t>(std::strtol(text + p, nullptr, 10)));
    PlayerState.programOrder[i] = v;
    // The first number out of range ends the list and drops the rest: with 8 tracks, "0 1 9 2"
    // gives 0, 1. The rejected value, already written, is replaced by the -1 below.
    if (i >= kMaxTracks || v >= PlayerState.trackCount || v < 0) break;
    ++i;
    while (text[p] != '\0' && text[p] != ' ') ++p;
    if (text[p] == '\0') break;
    ++p;
  }
  // Not even the first number was usable, so the stored text counts as no list.
  if (i == 0) {
    LoadDiscOrder();
    return;
  }
  PlayerState.programOrder[i] = -1;
  PlayerState.programLength = static_cast<std::int16_t>(i);
}

const char* FormatPlayList() {
  int length = 0;
  playListText[0] = '\0';
  for (int k = 0; k < PlayerState.programLength; ++k) {
    // Entries 2 and 0 give "2 0 ", with a blank after the last one too, which StorePlayList relies
    // on when it compares.
    length += FormatText(playListText + length, kDiscValueSize - length, "%d%c",
                         PlayerState.programOrder[k], ' ');
  }
  return playListText;
}

bool StorePlayList(const char* text) {
  char stored[kDiscValueSize];
  ReadDiscValue(kPlayListKey, stored);
  // The read dropped the stored text's trailing blank: compare as if it were still there.
  const std::size_t length = std::strlen(stored);
  // Stored "2 0" matches a new "2 0 ": lengths 3 and 4, same first 3 bytes, then the blank. An
  // empty text never matches, so it is always written.
  const bool same = std::strlen(text) == length + 1 && std::memcmp(text, stored, length) == 0 &&
                    text[length] == ' ';
  if (same) return false;
  WritePrivateProfileString(FormatDiscSection(PlayerState.discId), kPlayListKey, text, discDbFile);
  return true;
}
