/*
 * Steps through and shuffles the play order that ActiveOrder selects. Entries are 0-based track
 * indexes, programLength of them and then -1. playIndex counts positions in the active order, so
 * the same value can name another track once shuffle changes.
 */
#include "core/play_order.h"

#include "core/player_state.h"

std::uint32_t randomState = 1;

std::int16_t* ActiveOrder() {
  return PlayerState.shuffle == 1 ? PlayerState.shuffleOrder : PlayerState.programOrder;
}

int ActiveEntry(int i) {
  if (i < 0 || i >= kOrderSlots) return -1;
  return ActiveOrder()[i];
}

void StepNext() {
  int next = PlayerState.playIndex + 1;
  if (next >= PlayerState.programLength) next = 0;
  PlayerState.playIndex = static_cast<std::int16_t>(next);
}

void StepPrevious() {
  int previous = PlayerState.playIndex - 1;
  if (previous < 0) previous = PlayerState.programLength - 1;
  // An empty order gives -1 above, which becomes 0.
  if (previous < 0) previous = 0;
  PlayerState.playIndex = static_cast<std::int16_t>(previous);
}

// With entries 3, 4, 5, 9, start 0 gives 3 and start 3 gives 4.
int RunEnd(int start) {
  const std::int16_t* order = ActiveOrder();
  int end = start + 1;
  while (end < PlayerState.programLength && order[end] == order[end - 1] + 1) ++end;
  return end;
}

int NextRandom() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void BuildShuffleOrder(int keptPosition) {
  const int length = PlayerState.programLength;
  // Marks positions rather than tracks, so a track programmed twice appears twice.
  bool taken[kOrderSlots] = {};
  int slot = 0;
  if (keptPosition >= 0 && keptPosition < length) {
    PlayerState.shuffleOrder[0] = PlayerState.programOrder[keptPosition];
    taken[keptPosition] = true;
    slot = 1;
  }
  for (; slot < length; ++slot) {
    int j = NextRandom() % length;
    while (length != 1 && taken[j]) j = NextRandom() % length;
    PlayerState.shuffleOrder[slot] = PlayerState.programOrder[j];
    taken[j] = true;
  }
  PlayerState.shuffleOrder[length] = -1;
}
