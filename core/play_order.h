// The operations on the two play orders: the active order, stepping with wrap-around, the
// contiguous run of an entry, and the shuffle with its random source.
#pragma once

#include <cstdint>

// shuffleOrder while shuffle is 1, else programOrder.
std::int16_t* ActiveOrder();
// Entry i of the active order.
int ActiveEntry(int i);

// playIndex one entry forward or back, wrapping at both ends of the order.
void StepNext();
void StepPrevious();

// The index of the first entry after the run of consecutive tracks that starts at entry start
// of the active order; the -1 after the last entry always ends a run.
int RunEnd(int start);

// The generator state; 1 at program start and never seeded, so every run draws one sequence.
extern std::uint32_t randomState;
// 0 to 32767: bits 16 to 30 of the state after s = s * 214013 + 2531011.
int NextRandom();

inline constexpr int kNoKeptPosition = -1;
// Refills shuffleOrder with the entries of programOrder in random order, then -1. With a kept
// position k (an index into programOrder), entry k comes first.
void BuildShuffleOrder(int keptPosition);
