// Opening the device, the poll, and reading a disc: identifiers, track counts, the no-disc
// state, removal and the re-open after a driver configuration.

#include <string>
#include <vector>

#include "core/device_poll.h"
#include "core/player_state.h"
#include "dialog/message_box.h"
#include "discdb/dialog_flags.h"
#include "fixture.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/dialog.h"
#include "win/menu.h"
#include "win/mmsystem.h"

namespace test {
namespace {

class DiscTest : public PlayerTest {
 protected:
  bool ProgramItemGrayed() const {
    return (GetMenuState(GetMenu(window_), IDM_PROGRAM, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
  // Runs this many polls; how many opens each one sent.
  std::vector<int> OpensPerPoll(int polls) {
    // Exclusive and shareable attempts both count, so one failed poll can give 2. TakeCommands
    // empties the log, so a caller must drain it first or earlier opens are counted in the first
    // poll.
    std::vector<int> opens;
    for (int poll = 0; poll < polls; ++poll) {
      PollDevice(window_);
      int n = 0;
      for (const std::string& line : TakeCommands()) n += line.rfind("MCI_OPEN", 0) == 0;
      opens.push_back(n);
    }
    return opens;
  }
};

TEST_F(DiscTest, OpenIsExclusiveThenShareableAndSetsTmsf) {
  ASSERT_EQ(OpenCdDevice(), 1);
  EXPECT_EQ(PlayerState.deviceOpen, 1);
  std::vector<std::string> log = TakeCommands();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("MCI_OPEN MCI_OPEN_TYPE_ID MCI_OPEN_TYPE", 0), 0u) << log[0];
  EXPECT_NE(log[1].find("format=MCI_FORMAT_TMSF"), std::string::npos) << log[1];

  // A second player finds the drive held: the exclusive open fails, the shareable one too.
  PlayerState = PlayerStateFields{};
  // Resetting the state forgets the open device without closing it, so the drive stays held. The
  // two log entries are then the two failed opens, with no time format set after them.
  EXPECT_EQ(OpenCdDevice(), 0);
  EXPECT_EQ(PlayerState.deviceOpen, 0);
  EXPECT_EQ(PlayerState.openError, MCIERR_MUST_USE_SHAREABLE);
  log = TakeCommands();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].find("MCI_OPEN_SHAREABLE"), std::string::npos) << log[1];
}

TEST_F(DiscTest, DiscIdentifierKeepsSixteenBitTerms) {
  MakeStandardWindow();
  struct Case {
    std::vector<int> seconds;
    std::uint32_t id;
    int discSeconds;
  };
  // 100 + 300 + 180; then 100 + 120 + (3 * 11000 - 65536), a negative term (a product above
  // 32767 needs a third track: a length is at most 255 minutes).
  const Case cases[] = {
      {{100, 150, 60}, 580u, 310},
      {{100, 60, 11000}, static_cast<std::uint32_t>(100 + 120 + 33000 - 65536), 11160}};
  for (const Case& c : cases) {
    // Clearing discReady by hand makes the next poll read the inserted disc as new, in place of a
    // poll of the empty drive.
    PlayerState.discReady = 0;
    drive_->Remove();
    InsertDisc(c.seconds);
    EXPECT_EQ(PlayerState.discId, c.id);
    EXPECT_EQ(PlayerState.discSeconds, c.discSeconds);
    EXPECT_EQ(PlayerState.trackCount, static_cast<int>(c.seconds.size()));
  }
  // The last case's sum is 100 + 120 - 32536 = -32316, which as an unsigned 32-bit number is
  // 4294934980.
  EXPECT_EQ(PlayerState.discId, 4294934980u);
}

TEST_F(DiscTest, DiscSecondsWrapInSixteenBits) {
  MakeStandardWindow();
  InsertDisc(std::vector<int>(10, 4000));
  // Ten tracks of 4000 seconds make 40000, beyond 32767, so the 16-bit field holds 40000 - 65536 =
  // -25536.
  EXPECT_EQ(PlayerState.discSeconds, static_cast<std::int16_t>(40000));
}

TEST_F(DiscTest, NewDiscSelectsItsFirstEntryAndEnablesProgram) {
  MakeStandardWindow();
  WriteIni("[580]\nplaylist=2 0 1 \nTrack 03=Encore\n");
  OpenCdDevice();
  PollDevice(window_);
  EXPECT_EQ(PlayerState.discReady, 0);
  EXPECT_TRUE(ProgramItemGrayed());
  EXPECT_EQ(Text(IDC_TITLE), "");

  drive_->Insert({Frames(1, 40), Frames(2, 30), Frames(1, 0)});
  PollDevice(window_);
  EXPECT_EQ(PlayerState.discReady, 1);
  EXPECT_EQ(PlayerState.programLength, 3);
  // Tracks and list positions count from 0: the first list entry is 2, which the read-out shows as
  // 03 and the profile names Track 03.
  EXPECT_EQ(PlayerState.currentTrack, 2);
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(PlayerState.resyncIndex, 1);  // until a poll finds the device playing
  EXPECT_EQ(Text(IDC_TITLE), "Encore");
  EXPECT_EQ(Text(IDC_TRACK_TENS), "03");
  // Each of these controls holds the text from its own character on, so the four read "01:00",
  // "1:00", "00" and "0".
  EXPECT_EQ(Text(113) + Text(114) + Text(115) + Text(116), "01:001:00000");
  EXPECT_EQ(Text(109), "00:00");
  EXPECT_EQ(Text(IDC_TOTAL), "3 (05:10)");
  EXPECT_FALSE(ProgramItemGrayed());
  EXPECT_TRUE(Enabled(IDC_PLAY));
}

TEST_F(DiscTest, TrackCountsOutsideTheTableAreClampedAndNoTracksIsNoDisc) {
  MakeStandardWindow();
  InsertDisc(std::vector<int>(99, 10));
  EXPECT_EQ(PlayerState.trackCount, 99);
  // More tracks than the table holds: the first 100 count, for the identifier too.
  drive_->Remove();
  PollDevice(window_);
  InsertDisc(std::vector<int>(120, 1));
  EXPECT_EQ(PlayerState.trackCount, 100);
  // The sum 1 + 2 + ... + 100 is 5050; counting all 120 tracks would give 7260.
  EXPECT_EQ(PlayerState.discId, 5050u);
  EXPECT_EQ(PlayerState.programLength, 100);

  // A disc without tracks is no disc: nothing ready, Eject still enabled.
  drive_->Remove();
  PollDevice(window_);
  drive_->Insert({});
  PollDevice(window_);
  EXPECT_EQ(PlayerState.discReady, 0);
  EXPECT_FALSE(Enabled(IDC_PLAY));
  EXPECT_TRUE(Enabled(IDC_EJECT));
  EXPECT_TRUE(ProgramItemGrayed());
}

TEST_F(DiscTest, RemovalShowsNoDiscForgetsThePauseAndCancelsTheDialogs) {
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  PlayerState.pausePosition = MCI_MAKE_TMSF(2, 0, 30, 0);
  // Open dialogs are cancelled whether they are active or not; the title dialog first.
  HWND program = CreateWindow("static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
  HWND title = CreateWindow("static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
  // Plain static windows take the dialogs' places, so a posted cancel has no effect beyond being
  // found in the queue. The handle says where to post, and the open flag says whether to.
  PlayerState.programDialog = program;
  PlayerState.titleDialog = title;
  programDialogOpen = 1;
  titleDialogOpen = 1;

  drive_->Remove();
  PollDevice(window_);
  EXPECT_EQ(PlayerState.discReady, 0);
  EXPECT_EQ(PlayerState.pausePosition, 0u);
  EXPECT_EQ(Text(IDC_TRACK_TENS), "-");
  EXPECT_EQ(Text(IDC_TOTAL), "No CD!");
  EXPECT_TRUE(ProgramItemGrayed());
  std::vector<HWND> cancelled;
  MSG m;
  // Posted messages come out in the order they went in, so this list shows who was cancelled
  // first. The title dialog has to go before the Program dialog that owns it.
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    if (m.message == WM_COMMAND && m.wParam == IDCANCEL && m.lParam == 0) {
      cancelled.push_back(m.hwnd);
    }
    DispatchMessage(&m);
  }
  EXPECT_EQ(cancelled, (std::vector<HWND>{title, program}));

  // Closed dialogs get nothing.
  programDialogOpen = 0;
  // The handles are left in PlayerState; the flags alone have to stop the messages.
  titleDialogOpen = 0;
  PollDevice(window_);
  EXPECT_FALSE(PeekMessage(&m, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  DestroyWindow(program);
  DestroyWindow(title);
}

TEST_F(DiscTest, DriverThatCannotLoadIsRetriedEveryFourthPoll) {
  MakeStandardWindow();
  drive_->Insert({100});
  drive_->FailOpens(MCIERR_CANNOT_LOAD_DRIVER, 2);
  EXPECT_EQ(OpenCdDevice(), 0);  // both attempts fail
  EXPECT_EQ(PlayerState.openError, MCIERR_CANNOT_LOAD_DRIVER);
  TakeCommands();
  // The first closed poll retries at once; its exclusive open succeeds and the disc is read.
  EXPECT_EQ(OpensPerPoll(6), (std::vector<int>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(PlayerState.deviceOpen, 1);
  EXPECT_EQ(PlayerState.discReady, 1);
}

TEST_F(DiscTest, RetriesWaitFourPollsWhileTheDriverStillCannotLoad) {
  MakeStandardWindow();
  drive_->FailOpens(MCIERR_CANNOT_LOAD_DRIVER, 4);
  OpenCdDevice();
  TakeCommands();
  // Of the four failures the first call took two and the first poll two. Polls 2 to 4 wait, and
  // poll 5 opens with one command, since its exclusive attempt succeeds.
  EXPECT_EQ(OpensPerPoll(6), (std::vector<int>{2, 0, 0, 0, 1, 0}));
  EXPECT_EQ(PlayerState.deviceOpen, 1);
}

TEST_F(DiscTest, ReopenReadsTheDiscAgainAndKeepsThePause) {
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  // A position other than 0 shows that the disc is read anew: playIndex returns to 0. The pause
  // position must survive, unlike on removal, where the poll clears it.
  PlayerState.playIndex = 2;
  const DWORD held = MCI_MAKE_TMSF(3, 0, 20, 0);
  PlayerState.pausePosition = held;
  ReopenCdDevice();
  EXPECT_EQ(PlayerState.discReady, 0);
  EXPECT_EQ(PlayerState.pausePosition, held);
  std::vector<std::string> log = TakeCommands();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "MCI_CLOSE");
  EXPECT_EQ(log[1].rfind("MCI_OPEN", 0), 0u);
  PollDevice(window_);
  EXPECT_EQ(PlayerState.discReady, 1);
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(PlayerState.pausePosition, held);
}

// Answers every message box at once with OK and keeps what it showed.
class ReportTest : public DiscTest {
 protected:
  void SetUp() override {
    DiscTest::SetUp();
    // The observer is told of a box both when it opens and when it closes; the second event is
    // skipped so that a box counts once. OK is posted, not sent, so it is handled by the box's own
    // message loop after the observer returns.
    dialog::SetMessageBoxObserver([this](const dialog::MessageBoxEvent& e) {
      if (e.closed) return;
      shown_.push_back(e);
      PostMessage(e.box, WM_COMMAND, IDOK, 0);
    });
  }
  void TearDown() override {
    // The observer holds this fixture's address, so it goes before the fixture is taken down.
    dialog::SetMessageBoxObserver(nullptr);
    DiscTest::TearDown();
  }

  std::string StringText(UINT id) {
    char text[300] = {};
    LoadString(appInstance, id, text, sizeof text);
    return text;
  }

  std::vector<dialog::MessageBoxEvent> shown_;
};

TEST_F(ReportTest, DeviceErrorTexts) {
  MakeStandardWindow();
  char mciText[300] = {};
  mciGetErrorString(MCIERR_CANNOT_LOAD_DRIVER, mciText, sizeof mciText);
  struct Case {
    DWORD code;
    std::string text;
  };
  // Three codes have texts among the program's own strings; the last one must show what
  // mciGetErrorString gives.
  const Case cases[] = {{MCIERR_INVALID_DEVICE_NAME, StringText(IDS_NO_DRIVER)},
                        {MCIERR_FILE_NOT_FOUND, StringText(IDS_DRIVER_MISSING)},
                        {MCIERR_MUST_USE_SHAREABLE, StringText(IDS_DEVICE_BUSY)},
                        {MCIERR_CANNOT_LOAD_DRIVER, mciText}};
  for (const Case& c : cases) {
    shown_.clear();
    EXPECT_EQ(ReportMciError(window_, c.code), IDOK) << c.code;
    ASSERT_EQ(shown_.size(), 1u) << c.code;
    // Without this, a missing string and an empty box would compare equal and pass.
    EXPECT_FALSE(c.text.empty()) << c.code;
    EXPECT_EQ(shown_[0].text, c.text) << c.code;
    EXPECT_EQ(shown_[0].caption, "SPINDEX");
    EXPECT_EQ(shown_[0].type, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
    EXPECT_EQ(shown_[0].owner, window_);
  }
}

TEST_F(ReportTest, RetryFailingWithAnotherCodeReportsItAndClosesTheWindow) {
  MakeStandardWindow();
  drive_->FailOpens(MCIERR_CANNOT_LOAD_DRIVER, 2);
  OpenCdDevice();
  // The first two failures leave the state waiting for a retry. The retry then meets a different
  // code, which must be reported once and end the window rather than be retried further.
  drive_->FailOpens(MCIERR_MUST_USE_SHAREABLE, 2);
  PollDevice(window_);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, StringText(IDS_DEVICE_BUSY));
  EXPECT_FALSE(IsWindow(window_));
  // The poll has destroyed the window; clearing both handles keeps the fixture and the program
  // from using it again.
  window_ = 0;
  PlayerState.mainDialog = 0;
  // Later polls (for another window) only show the no-disc state: no retry, no message.
  HWND other = MakeStandardWindow();
  TakeCommands();
  PollDevice(other);
  EXPECT_TRUE(TakeCommands().empty());
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(DiscTest, MiniWindowGraysProgramInItsSystemMenu) {
  MakeMiniWindow();
  HMENU system = GetSystemMenu(window_, FALSE);
  OpenCdDevice();
  PollDevice(window_);
  EXPECT_NE(GetMenuState(system, IDM_PROGRAM, MF_BYCOMMAND) & MF_GRAYED, 0u);
  drive_->Insert({Frames(1, 0)});
  PollDevice(window_);
  EXPECT_EQ(GetMenuState(system, IDM_PROGRAM, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // The mini window shows the time left, so a one-minute track at its start reads 01:00.
  EXPECT_EQ(Text(IDC_MINI_TRACK), "Trk #01");
  EXPECT_EQ(Text(IDC_MINI_TIME), "01:00");
}

}  // namespace
}  // namespace test
