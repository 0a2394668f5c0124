// The transport commands from each playback state, the mini window's buttons, Eject, the track
// menu command, Shuffle and the seek bar.

#include <string>
#include <vector>

#include "core/device_poll.h"
#include "core/player_state.h"
#include "core/transport.h"
#include "fixture.h"
#include "resources/resource.h"
#include "win/controls.h"
#include "win/menu.h"
#include "win/mmsystem.h"

namespace test {
namespace {

// Calls the transport commands directly and checks the MCI commands logged by the simulated drive,
// the fields of PlayerState and the window's controls. A typical test makes a window, inserts a
// disc whose play list is already in the ini file, runs a command and looks at the log. Reading
// the log empties it, so it is drained before the step under test. PlayerState catches up with the
// drive through PollDevice or a tick. Positions are track:minute:second.frame with one-based
// tracks, while orders, playIndex and currentTrack count from zero.
class TransportTest : public PlayerTest {
 protected:
  // A disc of nine 200 s tracks (section 200 * 45) with the order 0 1 2 3 8 6 7: entry 4 is
  // track 9 on screen.
  void SetUpDisc() {
    // The list has to be in the ini file before the insert, which reads it.
    WriteIni("[9000]\nplaylist=0 1 2 3 8 6 7 \n");
    InsertDisc(std::vector<int>(9, 200));
    ASSERT_EQ(PlayerState.programLength, 7);
  }

  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& line : TakeCommands()) out.push_back(line);
    return out;
  }

  // Plays entry index and lets the device run for seconds.
  void PlayEntryFor(int index, int seconds) {
    // The menu command starts an entry from any state, so a paused or stopped player needs no
    // preparation. The poll brings PlayerState up to the advanced position, and the commands sent
    // so far are dropped.
    TrackMenuCommand(window_, index);
    Advance(static_cast<std::uint32_t>(seconds) * 1000);
    PollDevice(window_);
    TakeCommands();
  }
};

// Tracks that follow each other on the disc play with one command, which ends at the start of the
// track after them: entry 2 covers tracks 3 and 4 and gives from 3:00:00.01 to 5:00:00.00.
constexpr char kPlayTo[] = "MCI_PLAY MCI_NOTIFY MCI_FROM MCI_TO from=";
// There is no MCI_TO when the range runs through the disc's last track, here track 9, as no later
// track start exists to name.
constexpr char kPlayToEnd[] = "MCI_PLAY MCI_NOTIFY MCI_FROM from=";

TEST_F(TransportTest, PlayFromEachState) {
  MakeStandardWindow();
  SetUpDisc();
  // Stopped: plays the entry at playIndex; buttons and focus follow.
  PlayerState.playIndex = 2;
  PlayCommand(window_);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string(kPlayTo) + "3:00:00.01 to=5:00:00.00"}));
  EXPECT_FALSE(Enabled(IDC_PLAY));
  EXPECT_TRUE(Enabled(IDC_PAUSE));
  EXPECT_TRUE(Enabled(IDC_STOP));
  EXPECT_EQ(GetFocus(), GetDlgItem(window_, IDC_PAUSE));
  Tick();
  // Playing: buttons only.
  PlayCommand(window_);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(TransportTest, PauseHoldsThePositionAndPlayOrPauseResumesThere) {
  MakeStandardWindow();
  SetUpDisc();
  for (bool resumeWithPause : {false, true}) {
    PlayEntryFor(3, 155);  // track 4 at 2:35
    PauseCommand(window_);
    EXPECT_EQ(MCI_TMSF_TRACK(PlayerState.pausePosition), 4);
    EXPECT_EQ(MCI_TMSF_MINUTE(PlayerState.pausePosition), 2);
    EXPECT_EQ(MCI_TMSF_SECOND(PlayerState.pausePosition), 35);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"MCI_STOP MCI_WAIT"}));
    Tick();
    EXPECT_EQ(Text(109) + Text(111), "02:3535");
    EXPECT_TRUE(Enabled(IDC_PLAY));
    EXPECT_TRUE(Enabled(IDC_PAUSE));
    resumeWithPause ? PauseCommand(window_) : PlayCommand(window_);
    std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The frame is left out of the comparison; the track, minute and second have to match the
    // pause.
    EXPECT_EQ(sent[0].rfind(std::string(kPlayTo) + "4:02:35.", 0), 0u) << sent[0];
    // Zero means not paused. It can't be mistaken for a position, since a TMSF value holds a track
    // number of at least 1.
    EXPECT_EQ(PlayerState.pausePosition, 0u);
    EXPECT_FALSE(Enabled(IDC_PLAY));
    StopCommand(window_);
  }
}

TEST_F(TransportTest, PauseWhileStoppedIsAPlainStop) {
  MakeStandardWindow();
  SetUpDisc();
  PauseCommand(window_);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"MCI_STOP MCI_WAIT"}));
  EXPECT_EQ(PlayerState.pausePosition, 0u);
}

TEST_F(TransportTest, Stop) {
  MakeStandardWindow();
  SetUpDisc();
  // Playing: the device stops and the buttons follow, the focus to Play.
  PlayEntryFor(0, 5);
  StopCommand(window_);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"MCI_STOP MCI_WAIT"}));
  EXPECT_EQ(PlayerState.playRequested, 0);
  EXPECT_TRUE(Enabled(IDC_PLAY));
  EXPECT_FALSE(Enabled(IDC_PAUSE));
  EXPECT_FALSE(Enabled(IDC_STOP));
  EXPECT_EQ(GetFocus(), GetDlgItem(window_, IDC_PLAY));
  // Paused: the pause is forgotten, no device command.
  PlayEntryFor(0, 5);
  PauseCommand(window_);
  TakeCommands();
  StopCommand(window_);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PlayerState.pausePosition, 0u);
  // No disc: the buttons and the flag only.
  drive_->Remove();
  PollDevice(window_);
  TakeCommands();
  // The flag is set by hand to show that Stop clears it even when it sends no device command.
  PlayerState.playRequested = 1;
  StopCommand(window_);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PlayerState.playRequested, 0);
}

TEST_F(TransportTest, NextAndPrevious) {
  MakeStandardWindow();
  SetUpDisc();
  // Paused on track 4, next entry track 9: the pause moves to track 9's very start.
  PlayEntryFor(3, 20);
  PauseCommand(window_);
  Tick();
  TakeCommands();
  // Next moves only the pause here: entry 4 holds index 8, so the position becomes track 9 and the
  // drive gets nothing.
  NextCommand(window_);
  EXPECT_EQ(PlayerState.pausePosition, MCI_MAKE_TMSF(9, 0, 0, 0));
  EXPECT_EQ(PlayerState.currentTrack, 8);
  EXPECT_EQ(Text(IDC_TRACK_TENS), "09");
  EXPECT_EQ(Text(IDC_TITLE), "Track 09");
  EXPECT_TRUE(Sent().empty());
  PlayCommand(window_);
  // Resuming uses the stored position as it is, hence frame 0, where starting an entry uses frame
  // 1.
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string(kPlayToEnd) + "9:00:00.00"}));
  StopCommand(window_);

  // Playing at the last entry: Next plays entry 0; Previous there plays the last entry again.
  PlayEntryFor(6, 5);
  // The order wraps both ways: Next goes from entry 6 to 0, and Previous from 0 to 6, which is
  // track 8 and ends at the start of track 9.
  NextCommand(window_);
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string(kPlayTo) + "1:00:00.01 to=5:00:00.00"}));
  PreviousCommand(window_);
  EXPECT_EQ(PlayerState.playIndex, 6);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string(kPlayTo) + "8:00:00.01 to=9:00:00.00"}));
}

TEST_F(TransportTest, Eject) {
  MakeStandardWindow();
  SetUpDisc();
  PlayEntryFor(1, 5);
  PauseCommand(window_);
  TakeCommands();
  EjectCommand(window_);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"MCI_SET MCI_SET_DOOR_OPEN"}));
  EXPECT_EQ(PlayerState.pausePosition, 0u);
  EXPECT_EQ(Text(IDC_TITLE), "");
  // The poll notices that the disc is gone; after that the same command closes the door instead of
  // opening it.
  PollDevice(window_);
  EXPECT_EQ(PlayerState.discReady, 0);
  TakeCommands();
  EjectCommand(window_);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"MCI_SET MCI_SET_DOOR_CLOSED"}));
}

TEST_F(TransportTest, CommandsWithoutADiscDoNothing) {
  MakeStandardWindow();
  OpenCdDevice();
  PollDevice(window_);
  TakeCommands();
  PlayCommand(window_);
  PauseCommand(window_);
  PreviousCommand(window_);
  NextCommand(window_);
  TrackMenuCommand(window_, 0);
  SeekCommand(window_, SB_LINEDOWN, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PlayerState.playRequested, 0);
}

TEST_F(TransportTest, TrackMenuEntryPlaysFromAnyState) {
  MakeStandardWindow();
  SetUpDisc();
  PlayEntryFor(0, 5);
  PauseCommand(window_);
  TakeCommands();
  TrackMenuCommand(window_, 4);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string(kPlayToEnd) + "9:00:00.01"}));
  EXPECT_EQ(PlayerState.playIndex, 4);
  EXPECT_EQ(PlayerState.pausePosition, 0u);
  EXPECT_FALSE(Enabled(IDC_PLAY));
  // An item past the order does nothing.
  TrackMenuCommand(window_, 7);
  TrackMenuCommand(window_, 99);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PlayerState.playIndex, 4);
}

TEST_F(TransportTest, MiniButtonsAreAddressedWithTheirOwnIdentifiers) {
  MakeMiniWindow();
  SetUpDisc();
  PlayCommand(window_);
  EXPECT_FALSE(Enabled(IDC_MINI_PLAY));
  EXPECT_TRUE(Enabled(IDC_MINI_PAUSE));
  EXPECT_TRUE(Enabled(IDC_MINI_STOP));
  StopCommand(window_);
  EXPECT_TRUE(Enabled(IDC_MINI_PLAY));
  EXPECT_FALSE(Enabled(IDC_MINI_STOP));
}

TEST_F(TransportTest, ShuffleOnWhilePlayingKeepsThePlayingEntryFirst) {
  MakeStandardWindow();
  SetUpDisc();
  PlayEntryFor(2, 5);
  ShuffleCommand(window_);
  EXPECT_EQ(PlayerState.shuffle, 1);
  HMENU options = GetSubMenu(GetMenu(window_), 0);
  EXPECT_NE(GetMenuState(options, IDM_SHUFFLE, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(PlayerState.shuffleOrder[0], 2);
  EXPECT_EQ(PlayerState.playIndex, 2);
  // playIndex still counts in the play list here; the pending resync makes the next tick move it
  // to entry 0 of the shuffled order, where the playing track now stands.
  EXPECT_EQ(PlayerState.resyncIndex, 1);
  Tick();
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(PlayerState.resyncIndex, 0);
  // Off again: the check mark goes, the order is the play list again.
  ShuffleCommand(window_);
  EXPECT_EQ(PlayerState.shuffle, 0);
  EXPECT_EQ(GetMenuState(options, IDM_SHUFFLE, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(TransportTest, ShuffleWhileStopped) {
  MakeMiniWindow();
  SetUpDisc();
  PlayerState.playIndex = 3;
  ShuffleCommand(window_);
  EXPECT_EQ(PlayerState.shuffle, 1);
  EXPECT_NE(GetMenuState(GetSystemMenu(window_, FALSE), IDM_SHUFFLE, MF_BYCOMMAND) & MF_CHECKED,
            0u);
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(PlayerState.currentTrack, PlayerState.shuffleOrder[0]);

  // Off with track 9 current: playIndex is where the play list holds it.
  PlayerState.currentTrack = 8;
  ShuffleCommand(window_);
  EXPECT_EQ(PlayerState.shuffle, 0);
  EXPECT_EQ(PlayerState.playIndex, 4);
  EXPECT_EQ(PlayerState.currentTrack, 8);
  // A track the play list does not hold leaves playIndex alone.
  ShuffleCommand(window_);
  PlayerState.playIndex = 2;
  // Index 5 is track 6 on screen, which the list leaves out, so there is no position to give
  // playIndex.
  PlayerState.currentTrack = 5;
  ShuffleCommand(window_);
  EXPECT_EQ(PlayerState.playIndex, 2);
}

TEST_F(TransportTest, SeekBar) {
  MakeStandardWindow();
  SetUpDisc();
  struct Case {
    const char* what;
    bool playing;
    int startSeconds;  // into track 2 (entry 1)
    int code;
    int thumb;
    std::vector<std::string> sent;
    DWORD pause;  // expected pausePosition
    // Time the seek itself spends on the clock: 150 ms for an arrow or page step that acts, 0 for
    // a thumb move or an ignored step.
    DWORD waitMs;
  };
  const std::string to = " to=5:00:00.00";
  // Track 2 lasts 200 s. An arrow or page step is 10 s: 30 becomes 40, 4 is held at 0, and 191
  // would pass the end, so nothing happens. A thumb position is a percentage: 50 gives 100 s, or
  // 1:40, and 100 gives the full 200 s, which means the start of the next entry, track 3. Played
  // targets carry frame 1, paused ones frame 0.
  const Case cases[] = {
      {"right while playing",
       true,
       30,
       SB_LINEDOWN,
       0,
       {std::string(kPlayTo) + "2:00:40.01" + to},
       0,
       150},
      {"page right", true, 30, SB_PAGEDOWN, 0, {std::string(kPlayTo) + "2:00:40.01" + to}, 0, 150},
      {"right near the end", true, 191, SB_LINEDOWN, 0, {}, 0, 0},
      {"left at 0:04", true, 4, SB_LINEUP, 0, {std::string(kPlayTo) + "2:00:00.01" + to}, 0, 150},
      {"thumb at 50",
       true,
       10,
       SB_THUMBPOSITION,
       50,
       {std::string(kPlayTo) + "2:01:40.01" + to},
       0,
       0},
      {"thumb at 100 plays the next entry",
       true,
       10,
       SB_THUMBPOSITION,
       100,
       {std::string(kPlayTo) + "3:00:00.01" + to},
       0,
       0},
      {"thumb tracking", true, 10, SB_THUMBTRACK, 70, {}, 0, 0},
      {"left while stopped pauses there",
       false,
       0,
       SB_LINEUP,
       0,
       {},
       MCI_MAKE_TMSF(2, 0, 0, 0),
       150},
      {"thumb at 100 while stopped",
       false,
       0,
       SB_THUMBPOSITION,
       100,
       {},
       MCI_MAKE_TMSF(3, 0, 0, 0),
       0},
  };
  for (const Case& c : cases) {
    StopCommand(window_);
    PlayerState.playIndex = 1;
    if (c.playing) {
      PlayEntryFor(1, c.startSeconds);
    } else {
      PlayerState.isPlaying = 0;
      TakeCommands();
    }
    const DWORD start = GetTickCount();
    SeekCommand(window_, c.code, c.thumb);
    EXPECT_EQ(GetTickCount() - start, c.waitMs) << c.what;
    std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent, c.sent) << c.what;
    EXPECT_EQ(PlayerState.pausePosition, c.pause) << c.what;
  }
  // Paused at the target, Play resumes there.
  PlayCommand(window_);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string(kPlayTo) + "3:00:00.00" + to}));
}

TEST_F(TransportTest, SeekWhilePausedMovesThePause) {
  MakeStandardWindow();
  SetUpDisc();
  PlayEntryFor(1, 30);
  PauseCommand(window_);
  TakeCommands();
  SeekCommand(window_, SB_PAGEDOWN, 0);
  EXPECT_EQ(PlayerState.pausePosition, MCI_MAKE_TMSF(2, 0, 40, 0));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Text(109), "00:40");  // the poll after the seek shows it
}

TEST_F(TransportTest, PositionOutsideTheTableIsIgnored) {
  MakeStandardWindow();
  InsertDisc(std::vector<int>(120, 100));  // tracks past 100 are not in the table
  // The drive is started directly, so it reports track 110 without any command from the player.
  // Pause can't store such a position and comes down to a plain stop, leaving currentTrack at the
  // value set here.
  drive_->StartPlaying(110, Frames(0, 30));
  PlayerState.currentTrack = 4;
  PauseCommand(window_);
  EXPECT_EQ(PlayerState.pausePosition, 0u);
  EXPECT_EQ(PlayerState.currentTrack, 4);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"MCI_STOP MCI_WAIT"}));

  drive_->StartPlaying(110, Frames(0, 30));
  // The drive and the flag are both set again after the stop above, so that the seeks meet a
  // playing disc.
  PlayerState.isPlaying = 1;
  for (int code : {SB_LINEUP, SB_LINEDOWN, SB_THUMBPOSITION}) SeekCommand(window_, code, 50);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PlayerState.pausePosition, 0u);
}

}  // namespace
}  // namespace test
