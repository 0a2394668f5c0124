// Which newly published views wake the bus: any change but the time running on with the clock.
#include "desktop/view_store.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a view of track 2 playing, with elapsed seconds of 200 gone when the clock stood at tick,
// in milliseconds.
PLAYERVIEW Playing(int elapsed, DWORD tick) {
  PLAYERVIEW v{};
  v.window = 3;
  v.discReady = TRUE;
  v.playing = TRUE;
  v.track = 2;
  v.trackSeconds = 200;
  v.elapsedSeconds = elapsed;
  v.elapsedTick = tick;
  std::strcpy(v.trackTitle, "Track 02");
  return v;
}

TEST(ViewStore, DiffersOnAnythingButTheClockRunningOn) {
  // From 10 seconds at tick 50000, tick 51000 should show 11. Showing 11 at 52500 is 1.5 seconds
  // behind and still passes as the clock running on, while 15 or 0 at 51000 is a jump and counts
  // as a difference.
  const PLAYERVIEW base = Playing(10, 50000);
  struct Case {
    const char* what;
    PLAYERVIEW next;
    bool differs;
  } cases[] = {
      {"the same", base, false},
      {"a second later", Playing(11, 51000), false},
      {"the display a poll late", Playing(11, 52500), false},
      {"five seconds on at once", Playing(15, 51000), true},
      {"back to the start", Playing(0, 51000), true},
      {"another track",
       [&] {
         // The copy keeps base's time and tick, so only the edited field can make the views
         // differ.
         PLAYERVIEW v = base;
         v.track = 3;
         return v;
       }(),
       true},
      {"a new title",
       [&] {
         PLAYERVIEW v = base;
         std::strcpy(v.trackTitle, "X");
         return v;
       }(),
       true},
      {"paused",
       [&] {
         PLAYERVIEW v = base;
         v.playing = FALSE;
         v.paused = TRUE;
         return v;
       }(),
       true},
      {"shuffle",
       [&] {
         PLAYERVIEW v = base;
         v.shuffle = TRUE;
         return v;
       }(),
       true},
      {"the window gone",
       [&] {
         PLAYERVIEW v = base;
         v.window = 0;
         return v;
       }(),
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::Differs(base, c.next), c.differs) << c.what;
  }
  // Two seconds in 2000 ticks would be normal progress while playing. With playing FALSE in both
  // views the same step must count as a change.
  PLAYERVIEW stopped = base;
  stopped.playing = FALSE;
  PLAYERVIEW later = stopped;
  later.elapsedSeconds = 12;
  later.elapsedTick = 52000;
  EXPECT_TRUE(desktop::Differs(stopped, later)) << "the time moves while stopped: a seek";
}

TEST(ViewStore, ListenerHearsOnlyDifferences) {
  int heard = 0;
  desktop::SetViewListener([&heard] { ++heard; });
  PLAYERVIEW v = Playing(10, 50000);
  PublishPlayerView(&v);
  // Only a baseline: whether the first publish is heard depends on the view that was stored before
  // it.
  const int first = heard;
  PublishPlayerView(&v);
  v = Playing(11, 51000);
  PublishPlayerView(&v);
  EXPECT_EQ(heard, first);
  v.track = 3;
  PublishPlayerView(&v);
  EXPECT_EQ(heard, first + 1);
  EXPECT_EQ(desktop::LatestView().track, 3);
  // The listener refers to the local heard, so it has to be removed before the test returns; the
  // last publish shows that it is gone.
  desktop::SetViewListener({});
  v.track = 4;
  PublishPlayerView(&v);
  EXPECT_EQ(heard, first + 1);
}

}  // namespace
