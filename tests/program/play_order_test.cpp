// The play orders: the random source, the shuffle, stepping with wrap-around and runs.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/play_order.h"
#include "core/player_state.h"

namespace {

class PlayOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state and the random source are globals, so both are put back for each test; state 1
    // makes the draws predictable.
    PlayerState = PlayerStateFields{};
    randomState = 1;
  }

  // Writes the entries, the closing -1 and the length, which does not count the -1. The shuffle
  // order is left as it was.
  void SetOrder(const std::vector<int>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      PlayerState.programOrder[i] = static_cast<std::int16_t>(entries[i]);
    }
    PlayerState.programOrder[entries.size()] = -1;
    PlayerState.programLength = static_cast<std::int16_t>(entries.size());
  }

  std::vector<int> Shuffled() const {
    std::vector<int> out;
    for (int i = 0; i <= PlayerState.programLength; ++i) out.push_back(PlayerState.shuffleOrder[i]);
    return out;
  }
};

TEST_F(PlayOrderTest, NextRandomIsTheRunTimeLibrarySequenceFromStateOne) {
  // These are the values rand gives from seed 1 in the Microsoft C run-time. The first one: 1 *
  // 214013 + 2531011 = 2745024, and shifted right by 16 bits that is 41.
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(NextRandom(), value);
}

TEST_F(PlayOrderTest, ShuffleDrawsPositionsSoRepeatsStay) {
  // Draws 41, 18467, 6334, ... modulo 3 take positions 2, 1 and 0.
  SetOrder({3, 3, 5});
  BuildShuffleOrder(kNoKeptPosition);
  // A draw that hits a taken position is passed over: 41 gives 2, 18467 gives 2 again, 6334 gives
  // 1, the next three give 1, 2 and 1, and 11478 gives 0. Positions 2, 1, 0 hold 5, 3, 3.
  EXPECT_EQ(Shuffled(), (std::vector<int>{5, 3, 3, -1}));
}

TEST_F(PlayOrderTest, SingleEntryTakesOneDraw) {
  SetOrder({7});
  BuildShuffleOrder(kNoKeptPosition);
  EXPECT_EQ(Shuffled(), (std::vector<int>{7, -1}));
  // 18467 is the second value of the sequence, which shows that the shuffle used up exactly one.
  EXPECT_EQ(NextRandom(), 18467);
}

TEST_F(PlayOrderTest, KeptPositionComesFirstAndTheRestArePermuted) {
  SetOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  BuildShuffleOrder(4);
  std::vector<int> order = Shuffled();
  EXPECT_EQ(order.front(), 4);
  EXPECT_EQ(order.back(), -1);
  std::vector<int> rest(order.begin() + 1, order.end() - 1);
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
}

TEST_F(PlayOrderTest, TwoRunsBuildTheSameFirstOrder) {
  SetOrder({0, 1, 2, 3, 4, 5, 6, 7});
  BuildShuffleOrder(kNoKeptPosition);
  std::vector<int> first = Shuffled();
  randomState = 1;
  // Spoils the first slot, so the comparison holds only if the second call really writes the order
  // again.
  PlayerState.shuffleOrder[0] = 99;
  BuildShuffleOrder(kNoKeptPosition);
  EXPECT_EQ(Shuffled(), first);
  // Without this check a shuffle that merely copied the program order would pass.
  EXPECT_NE(first, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, -1}));
}

TEST_F(PlayOrderTest, StepsWrapAtBothEnds) {
  SetOrder({4, 2, 9});
  struct Case {
    int from;
    bool next;
    int to;
  };
  const Case cases[] = {{0, false, 2}, {2, true, 0}, {1, true, 2}, {1, false, 0}};
  for (const Case& c : cases) {
    PlayerState.playIndex = static_cast<std::int16_t>(c.from);
    c.next ? StepNext() : StepPrevious();
    EXPECT_EQ(PlayerState.playIndex, c.to) << c.from << (c.next ? " next" : " previous");
  }
}

TEST_F(PlayOrderTest, ActiveOrderFollowsTheShuffleFlag) {
  SetOrder({1, 2, 3});
  PlayerState.shuffleOrder[0] = 3;
  EXPECT_EQ(ActiveEntry(0), 1);
  PlayerState.shuffle = 1;
  EXPECT_EQ(ActiveEntry(0), 3);
}

TEST_F(PlayOrderTest, RunsAreConsecutiveTracks) {
  SetOrder({2, 3, 4, 7, 8, 8, 9});
  struct Case {
    int start;
    int end;
  };
  // The end is the index after the run's last entry. From 0 the run 2, 3, 4 ends at 3; from 3 the
  // run 7, 8 ends at 5, because a repeated 8 does not follow on from 8; from 5 the run 8, 9 ends
  // at 7, the length of the order.
  const Case cases[] = {{0, 3}, {1, 3}, {3, 5}, {5, 7}, {6, 7}};
  for (const Case& c : cases) EXPECT_EQ(RunEnd(c.start), c.end) << c.start;
}

}  // namespace
