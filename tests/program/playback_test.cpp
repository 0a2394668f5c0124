// Playing runs of the play order, the settle wait, the end of a run and the tracking of a
// playing device.

#include <string>
#include <vector>

#include "core/device_poll.h"
#include "core/playback.h"
#include "core/player_state.h"
#include "core/transport.h"
#include "fixture.h"
#include "resources/resource.h"
#include "win/controls.h"
#include "win/mmsystem.h"

namespace test {
namespace {

class PlaybackTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    MakeStandardWindow();
  }

  // The plays among the commands since the last call.
  std::vector<std::string> Plays() {
    std::vector<std::string> out;
    for (const std::string& line : TakeCommands()) {
      // Stops are kept along with plays. Taking the commands empties the log, so the lines left
      // out here are gone for later calls as well.
      if (line.rfind("MCI_PLAY", 0) == 0 || line.rfind("MCI_STOP", 0) == 0) out.push_back(line);
    }
    return out;
  }

  int CurrentTrackQueries() {
    int count = 0;
    // Status queries are normally filtered out, so they are asked for here; this too empties the
    // log.
    for (const std::string& line : TakeCommands(true)) {
      count += line.find("MCI_STATUS_CURRENT_TRACK") != std::string::npos;
    }
    return count;
  }
};

constexpr char kPlayTo[] = "MCI_PLAY MCI_NOTIFY MCI_FROM MCI_TO from=";
constexpr char kPlayToEnd[] = "MCI_PLAY MCI_NOTIFY MCI_FROM from=";

TEST_F(PlaybackTest, RunsPlayWithOneCommandEach) {
  WriteIni("[550]\nplaylist=2 3 4 7 8 \n");  // ten tracks of 10 s: 10 * (1 + ... + 10)
  InsertDisc(std::vector<int>(10, 10));
  ASSERT_EQ(PlayerState.discId, 550u);
  PlayCommand(window_);
  // Entries are zero-based and device tracks one-based: 2, 3, 4 become tracks 3 to 5. The play
  // starts one frame into track 3 and stops where track 6 begins.
  EXPECT_EQ(Plays(), (std::vector<std::string>{std::string(kPlayTo) + "3:00:00.01 to=6:00:00.00"}));
  // Index 3, the entry 7, is where the next run will start.
  EXPECT_EQ(PlayerState.nextIndex, 3);
  EXPECT_EQ(PlayerState.currentTrack, 2);

  Tick();
  EXPECT_EQ(PlayerState.isPlaying, 1);
  // The run lasts 3 * 10 = 30 s and the Tick has used one of them, so this passes its end.
  Advance(30000);
  Pump();  // the completion message
  EXPECT_EQ(Plays(),
            (std::vector<std::string>{std::string(kPlayTo) + "8:00:00.01 to=10:00:00.00"}));
  EXPECT_EQ(PlayerState.playIndex, 3);
  EXPECT_EQ(PlayerState.nextIndex, 5);
  EXPECT_EQ(Text(IDC_TRACK_TENS), "08");
  EXPECT_EQ(Text(109), "00:00");
}

TEST_F(PlaybackTest, RunEndingWithTheLastTrackPlaysToTheDiscEnd) {
  InsertDisc({10, 10, 10});
  PlayerState.playIndex = 1;
  PlayCommand(window_);
  // The run takes in track 3, the disc's last. There is no track 4 to name as the end, so the
  // command has no MCI_TO.
  EXPECT_EQ(Plays(), (std::vector<std::string>{std::string(kPlayToEnd) + "2:00:00.01"}));
  EXPECT_EQ(PlayerState.nextIndex, 3);
}

TEST_F(PlaybackTest, SettleWait) {
  InsertDisc({10, 10, 10});
  struct Case {
    const char* what;
    int lag;
    bool refuse;
    int queries;
    DWORD minMs;
    DWORD maxMs;
  };
  // An answer naming the old track costs one more query and 10 ms: three of them give 25 + 3 = 28
  // queries and 3 * 10 = 30 ms. A device that does not come round is given up after about 3000 ms,
  // and its queries are not counted, which -1 stands for. A refused play is not waited for at all.
  const Case cases[] = {
      {"device names the track at once", 0, false, 25, 0, 0},
      {"three answers name the old track", 3, false, 28, 30, 30},
      {"device never names it", 100000, false, -1, 3000, 3010},
      {"play refused", 0, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    StopCommand(window_);
    drive_->LagCurrentTrack(c.lag);
    if (c.refuse) drive_->RefusePlays(MCIERR_HARDWARE, 1);
    // Each case asks for another track than the one before, which a lagging device names.
    PlayerState.playIndex = static_cast<std::int16_t>(&c - cases);
    // The disc has entries 0 to 2, so the fourth case goes back to entry 0, which still differs
    // from the 2 of the third.
    if (PlayerState.playIndex == 3) PlayerState.playIndex = 0;
    TakeCommands();
    const DWORD start = GetTickCount();
    PlayCommand(window_);
    const DWORD elapsed = GetTickCount() - start;
    const int queries = CurrentTrackQueries();
    if (c.queries >= 0) {
      EXPECT_EQ(queries, c.queries) << c.what;
    }
    EXPECT_GE(elapsed, c.minMs) << c.what;
    EXPECT_LE(elapsed, c.maxMs) << c.what;
    // Holds for the refused play as well: the flag records that playing was asked for, not that
    // the device plays.
    EXPECT_EQ(PlayerState.playRequested, 1) << c.what;
  }
  drive_->LagCurrentTrack(0);
}

TEST_F(PlaybackTest, EndOfOrderWithContinuousPlayStartsAgainInTheSameShuffle) {
  InsertDisc({10, 10, 10, 10});
  PlayerState.continuousPlay = 1;
  ShuffleCommand(window_);
  // Four entries and the closing -1, copied before playing so that a fresh shuffle at the end of
  // the order would show.
  std::vector<int> order(PlayerState.shuffleOrder, PlayerState.shuffleOrder + 5);
  PlayCommand(window_);
  TakeCommands();
  // Four tracks of 10 s bring the order to its end, and the last completion message starts it
  // again.
  for (int entry = 0; entry < 4; ++entry) {
    Advance(10000);
    Pump();
  }
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(PlayerState.currentTrack, order[0]);
  EXPECT_EQ(std::vector<int>(PlayerState.shuffleOrder, PlayerState.shuffleOrder + 5), order);
  std::vector<std::string> plays = Plays();
  ASSERT_FALSE(plays.empty());
  // The order holds zero-based tracks while the command counts from 1.
  EXPECT_NE(plays.back().find("from=" + std::to_string(order[0] + 1) + ":00:00.01"),
            std::string::npos)
      << plays.back();
}

TEST_F(PlaybackTest, EndOfOrderWithoutContinuousPlaySelectsEntryZeroAtEveryPoll) {
  WriteIni("[220]\nplaylist=1 3 \nTrack 02=Second\n");
  // The disc id that names the section is the sum of each length times its track number: 10 * 1 +
  // 20 * 2 + 30 * 3 + 20 * 4 = 220.
  InsertDisc({10, 20, 30, 20});  // 10 + 40 + 90 + 80
  ASSERT_EQ(PlayerState.discId, 220u);
  PlayerState.continuousPlay = 0;
  // Index 1 holds entry 3, the fourth track of 20 s, which is also the end of the order.
  PlayerState.playIndex = 1;
  PlayCommand(window_);
  Tick();
  Advance(20000);
  Pump();
  Tick();
  EXPECT_EQ(PlayerState.playIndex, 0);
  // Entry zero of the list is 1, the second track, so the read-outs show 02, its length 00:20 and
  // its stored title.
  EXPECT_EQ(PlayerState.currentTrack, 1);
  EXPECT_EQ(PlayerState.playRequested, 1);
  EXPECT_EQ(Text(IDC_TRACK_TENS), "02");
  EXPECT_EQ(Text(109), "00:00");
  EXPECT_EQ(Text(113), "00:20");
  EXPECT_EQ(Text(IDC_TITLE), "Second");
  TakeCommands();

  // A Next lasts until the next poll.
  NextCommand(window_);
  EXPECT_EQ(PlayerState.currentTrack, 3);
  Tick();
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(PlayerState.currentTrack, 1);
  EXPECT_TRUE(Plays().empty());
}

TEST_F(PlaybackTest, DiscAlreadyPlayingIsFoundInTheOrder) {
  drive_->Insert({Frames(0, 10), Frames(0, 10), Frames(0, 10), Frames(0, 10)});
  // The drive plays track 3, two seconds in, before the player opens it. InsertDisc would poll too
  // early for this, so the steps are written out here.
  drive_->StartPlaying(3, Frames(0, 2));
  OpenCdDevice();
  PollDevice(window_);
  EXPECT_EQ(PlayerState.isPlaying, 1);
  EXPECT_EQ(PlayerState.playIndex, 2);
  EXPECT_EQ(PlayerState.currentTrack, 2);
  EXPECT_EQ(PlayerState.nextIndex, 4);
  EXPECT_EQ(Text(IDC_TITLE), "Track 03");
  // The elapsed time in four forms, 00:02, 0:02, 02 and 2, joined into one string.
  EXPECT_EQ(Text(109) + Text(110) + Text(111) + Text(112), "00:020:02022");
  EXPECT_TRUE(Plays().empty());

  // The taken-over play runs to the disc's end; without continuous play nothing starts after.
  PlayerState.continuousPlay = 0;
  // Track 3 has 8 s left and track 4 lasts 10 s, so 25 s go well past the end at 18 s.
  for (int second = 0; second < 25; ++second) Tick();
  EXPECT_EQ(PlayerState.isPlaying, 0);
  EXPECT_TRUE(Plays().empty());
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(PlayerState.currentTrack, 0);
}

TEST_F(PlaybackTest, PlayingTrackOutsideTheOrderRestartsAtTheFirstEntry) {
  WriteIni("[100]\nplaylist=0 1 \n");  // 10 + 20 + 30 + 40
  drive_->Insert({Frames(0, 10), Frames(0, 10), Frames(0, 10), Frames(0, 10)});
  // Track 4 is entry 3, which the list 0 1 does not hold, so the player must start its own first
  // run.
  drive_->StartPlaying(4, 0);
  OpenCdDevice();
  PollDevice(window_);
  EXPECT_EQ(Plays(), (std::vector<std::string>{std::string(kPlayTo) + "1:00:00.01 to=3:00:00.00"}));
  EXPECT_EQ(PlayerState.playIndex, 0);
}

TEST_F(PlaybackTest, TrackingFollowsTheDeviceThroughARun) {
  WriteIni("[210]\nplaylist=2 3 4 \nTrack 04=Fourth\n");  // six tracks of 10 s
  InsertDisc(std::vector<int>(6, 10));
  ASSERT_EQ(PlayerState.discId, 210u);
  PlayCommand(window_);
  Tick();
  EXPECT_EQ(PlayerState.playIndex, 0);
  // No message is pumped here: the poll alone has to notice that the device, 11 s into the run,
  // has reached the second of its tracks.
  Advance(10000);
  PollDevice(window_);
  EXPECT_EQ(PlayerState.playIndex, 1);
  EXPECT_EQ(PlayerState.currentTrack, 3);
  EXPECT_EQ(Text(IDC_TITLE), "Fourth");
  EXPECT_EQ(Text(IDC_TRACK_TENS), "04");
  Advance(10000);
  PollDevice(window_);
  EXPECT_EQ(PlayerState.playIndex, 2);
  EXPECT_EQ(PlayerState.currentTrack, 4);
  EXPECT_EQ(Plays().size(), 1u);  // only the first play
}

TEST_F(PlaybackTest, TrackingInShufflePlaysTheNextEntryWhenTheDeviceMovesElsewhere) {
  InsertDisc(std::vector<int>(5, 10));
  PlayerState.shuffle = 1;
  // When track 1 ends the device runs on into track 2, but the shuffle wants entry 3 next. The
  // player therefore sends a play of track 4 alone, since the entry after it, 1, does not continue
  // the run.
  const std::int16_t order[] = {0, 3, 1, 2, 4, -1};
  for (int i = 0; i < 6; ++i) PlayerState.shuffleOrder[i] = order[i];
  drive_->StartPlaying(1, 0);
  PlayerState.resyncIndex = 1;
  PollDevice(window_);
  EXPECT_EQ(PlayerState.playIndex, 0);
  Advance(10000);
  PollDevice(window_);
  EXPECT_EQ(PlayerState.playIndex, 1);
  EXPECT_EQ(PlayerState.currentTrack, 3);
  EXPECT_EQ(Plays(), (std::vector<std::string>{std::string(kPlayTo) + "4:00:00.01 to=5:00:00.00"}));
}

TEST_F(PlaybackTest, OtherNotificationsDoNothing) {
  InsertDisc({10, 10, 10});
  PlayCommand(window_);
  TakeCommands();
  // These codes go straight to PlayNotify. If one of them counted as a completed play, the next
  // run would start and playIndex would move.
  for (WPARAM code : {MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED, MCI_NOTIFY_FAILURE}) {
    PlayNotify(window_, code);
  }
  EXPECT_TRUE(Plays().empty());
  EXPECT_EQ(PlayerState.playIndex, 0);
}

TEST_F(PlaybackTest, DeviceMovingPastTheLastEntry) {
  for (int continuous : {0, 1}) {
    WriteIni("[60]\nplaylist=0 1 \n");  // three tracks of 10 s
    drive_->Remove();
    // The poll with an empty drive makes the player drop the first round's disc, so the second
    // round reads its disc anew.
    PollDevice(window_);
    drive_->Insert({Frames(0, 10), Frames(0, 10), Frames(0, 10)});
    // Track 2 is the last entry of the list. After 10 s the device moves into track 3, which the
    // list does not hold.
    drive_->StartPlaying(2, 0);
    if (PlayerState.deviceOpen == 0) OpenCdDevice();
    PlayerState.continuousPlay = static_cast<std::int16_t>(continuous);
    PollDevice(window_);
    ASSERT_EQ(PlayerState.playIndex, 1);
    TakeCommands();
    Advance(10000);
    PollDevice(window_);
    EXPECT_EQ(PlayerState.playIndex, 0) << continuous;
    // Without continuous play the device has to be stopped, as it would otherwise play track 3;
    // with it the order starts over.
    std::vector<std::string> expected = {"MCI_STOP MCI_WAIT"};
    if (continuous == 1) expected = {std::string(kPlayTo) + "1:00:00.01 to=3:00:00.00"};
    EXPECT_EQ(Plays(), expected) << continuous;
    if (continuous == 0) {
      EXPECT_EQ(PlayerState.nextIndex, 2);
      Tick();
      Tick();
      // The stop is sent once and the later polls do not repeat it.
      EXPECT_TRUE(Plays().empty());
      EXPECT_EQ(PlayerState.currentTrack, 0);
    }
  }
}

TEST_F(PlaybackTest, WaitsSurviveTheTickCountWrap) {
  InsertDisc({10, 10, 10});
  host_->Advance(0xFFFFFFFFu - GetTickCount() - 14);  // 15 ms before the wrap
  drive_->LagCurrentTrack(3);
  PlayerState.playIndex = 1;
  DWORD start = GetTickCount();
  PlayCommand(window_);
  // The unsigned difference stays right across the wrap: from 0xFFFFFFF1 the count runs to 15, and
  // 15 - 0xFFFFFFF1 is 30.
  EXPECT_EQ(GetTickCount() - start, 30u);
  EXPECT_LT(GetTickCount(), start);  // the count wrapped during the wait
  drive_->LagCurrentTrack(0);

  // Leaves 100 ms before the wrap, so the seek's wait of 150 ms spans it. The Tick(0) that follows
  // adds no time of its own.
  host_->Advance(0xFFFFFFFFu - GetTickCount() - 99);
  Tick(0);
  start = GetTickCount();
  SeekCommand(window_, SB_LINEUP, 0);
  EXPECT_EQ(GetTickCount() - start, 150u);
}

}  // namespace
}  // namespace test
