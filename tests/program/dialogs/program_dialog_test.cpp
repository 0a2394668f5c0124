// The Program dialog: opening on a disc, the buttons following the selections, Add with its
// limit, the double-click rule, Remove, OK storing the section and repositioning playback, and
// the dialog closing without storing when its disc goes away.

#include <algorithm>
#include <string>
#include <vector>

#include "core/device_poll.h"
#include "core/play_order.h"
#include "core/player_state.h"
#include "core/transport.h"
#include "dialogs_fixture.h"
#include "discdb/dialog_flags.h"
#include "discdb/disc_db.h"
#include "discdb/program_dialog.h"
#include "resources/resource.h"

namespace test {
namespace {

using ProgramDialogTest = DialogsTest;

// Joins the keys without a separator, so from == to gives one key such as "Track 03". Numbers are
// one-based and padded to two digits.
std::string TrackKeys(int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n) {
    char key[24];
    snprintf(key, sizeof key, "Track %02d", n);
    out += key;
  }
  return out;
}

// The texts expected for tracks without a stored title: each shows its own profile key.
std::vector<std::string> Keys(int count) {
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) out.push_back(TrackKeys(n, n));
  return out;
}

// The play list of a disc with no stored list: every track once, as zero-based indexes.
std::vector<int> Identity(int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(i);
  return out;
}

TEST_F(ProgramDialogTest, NewDiscOpensUntitledAndOkStoresTheWholeSection) {
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  // The identifier adds each track's seconds times its number: 100 * 1 + 150 * 2 + 60 * 3 = 580.
  // It is also the name of the profile section.
  ASSERT_EQ(PlayerState.discId, 580u);
  WhenIdle([&] {
    HWND d = Program();
    EXPECT_EQ(programDialogOpen, 1);
    EXPECT_EQ(ItemText(d, IDC_DISC_TITLE), "Untitled");
    // EM_GETSEL packs start and end: 0 to 8 covers all eight letters of "Untitled", so typing
    // replaces the title.
    EXPECT_EQ(SendDlgItemMessage(d, IDC_DISC_TITLE, EM_GETSEL, 0, 0), MAKELONG(0, 8));
    EXPECT_EQ(FocusId(), IDC_DISC_TITLE);
    EXPECT_EQ(Entries(d, IDC_TRACK_LIST), Keys(3));
    EXPECT_EQ(Entries(d, IDC_PLAY_LIST), Keys(3));
    // Each play-list entry carries its zero-based track index as item data; the text is for
    // display.
    EXPECT_EQ(ItemData(d, IDC_PLAY_LIST), Identity(3));
    EXPECT_FALSE(ItemEnabled(d, IDC_ADD));
    EXPECT_FALSE(ItemEnabled(d, IDC_REMOVE));
    Click(d, IDOK);
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(programDialogOpen, 0);
  EXPECT_EQ(IniText(),
            "[580]\ntitle=Untitled\nTrack 01=Track 01\nTrack 02=Track 02\nTrack 03=Track 03\n"
            "playlist=0 1 2 \n");
  // The list counted as changed: the first entry is selected.
  EXPECT_EQ(PlayerState.playIndex, 0);
  EXPECT_EQ(PlayerState.currentTrack, 0);
  EXPECT_EQ(Text(IDC_TITLE), "Track 01");
}

TEST_F(ProgramDialogTest, StoredTitlesAndListFillTheDialog) {
  // Written before the disc goes in, because the stored play list is read when the disc is
  // inserted. Its indexes are zero-based and may repeat: "2 1 1" is track 3, then track 2 twice.
  // Tracks 1 and 3 have no stored title and fall back to their keys.
  WriteIni("[580]\ntitle=Live\nTrack 02=Second & more\nplaylist=2 1 1 \n");
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] {
    HWND d = Program();
    EXPECT_EQ(ItemText(d, IDC_DISC_TITLE), "Live");
    EXPECT_EQ(Entries(d, IDC_TRACK_LIST),
              (std::vector<std::string>{"Track 01", "Second & more", "Track 03"}));
    EXPECT_EQ(Entries(d, IDC_PLAY_LIST),
              (std::vector<std::string>{"Track 03", "Second & more", "Second & more"}));
    EXPECT_EQ(ItemData(d, IDC_PLAY_LIST), (std::vector<int>{2, 1, 1}));
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(programDialogOpen, 0);
  // The dialog showed "Track 01" as a fallback title; after Cancel the profile still has no such
  // entry.
  EXPECT_EQ(Profile("580", "Track 01"), "");
}

TEST_F(ProgramDialogTest, ButtonsFollowTheSelectionOfTheirList) {
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] {
    HWND d = Program();
    Select(d, IDC_TRACK_LIST, {1});
    EXPECT_TRUE(ItemEnabled(d, IDC_ADD));
    EXPECT_FALSE(ItemEnabled(d, IDC_REMOVE));
    // Remove follows the play list alone and Add the track list alone, so a selection in one list
    // must leave the other list's button as it was.
    Select(d, IDC_PLAY_LIST, {0, 2});
    EXPECT_TRUE(ItemEnabled(d, IDC_REMOVE));
    Select(d, IDC_TRACK_LIST, {});
    EXPECT_FALSE(ItemEnabled(d, IDC_ADD));
    // Nothing selected while the button is already disabled: the caret goes back to the top.
    SendDlgItemMessage(d, IDC_TRACK_LIST, LB_SETCARETINDEX, 2, 0);
    Select(d, IDC_TRACK_LIST, {});
    EXPECT_EQ(SendDlgItemMessage(d, IDC_TRACK_LIST, LB_GETCARETINDEX, 0, 0), 0);
    Command(d, IDC_SELECT_ALL);
    EXPECT_EQ(SendDlgItemMessage(d, IDC_TRACK_LIST, LB_GETSELCOUNT, 0, 0), 3);
    EXPECT_TRUE(ItemEnabled(d, IDC_ADD));
    Command(d, IDC_CLEAR_ALL);
    EXPECT_TRUE(Entries(d, IDC_PLAY_LIST).empty());
    // Two entries were still selected when the list was cleared, so the button has to be disabled
    // along with the clearing.
    EXPECT_FALSE(ItemEnabled(d, IDC_REMOVE));
    Click(d, IDCANCEL);
  });
  RunProgram();
}

TEST_F(ProgramDialogTest, AddStopsAtOneHundredEntriesWithAMessage) {
  std::string list;
  // The digits cycle through 0 to 9, valid indexes for ten tracks, and leave room for exactly two
  // more entries.
  for (int k = 0; k < 98; ++k) list += std::to_string(k % 10) + " ";
  std::vector<int> seconds(10, 100);
  // The identifier of ten tracks of 100 s: 100 * (1 + ... + 10).
  WriteIni("[5500]\nplaylist=" + list + "\n");
  MakeStandardWindow();
  InsertDisc(seconds);
  ASSERT_EQ(PlayerState.discId, 5500u);
  ASSERT_EQ(PlayerState.programLength, 98);
  WhenIdle([&] {
    HWND d = Program();
    // Five tracks are selected and two fit: 1 and 3 become entries 98 and 99, while 4, 6 and 8 are
    // dropped with a single message.
    Select(d, IDC_TRACK_LIST, {1, 3, 4, 6, 8});
    Click(d, IDC_ADD);
  });
  // A separate action, because the click is handled only after the first one returns, and the
  // message box has to come and go before the results can be read.
  WhenIdle([&] {
    HWND d = Program();
    std::vector<int> data = ItemData(d, IDC_PLAY_LIST);
    ASSERT_EQ(data.size(), 100u);
    EXPECT_EQ(data[98], 1);
    EXPECT_EQ(data[99], 3);
    EXPECT_EQ(Entries(d, IDC_PLAY_LIST)[99], "Track 04");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].owner, d);
    EXPECT_EQ(boxes_[0].caption, "SPINDEX");
    EXPECT_EQ(boxes_[0].text, "The Play List can not contain more than 100 tracks!");
    // The track list keeps its selection.
    EXPECT_EQ(SendDlgItemMessage(d, IDC_TRACK_LIST, LB_GETSELCOUNT, 0, 0), 5);
    Click(d, IDCANCEL);
  });
  RunProgram();
}

TEST_F(ProgramDialogTest, RemoveTakesEverySelectedEntry) {
  MakeStandardWindow();
  InsertDisc({60, 60, 60, 60, 60, 60, 60, 60});
  WhenIdle([&] {
    HWND d = Program();
    // Entries 5 and 6 are neighbours: deleting one shifts the next into its place, so a plain
    // forward walk over the list would skip an entry.
    Select(d, IDC_PLAY_LIST, {2, 5, 6});
    // A click on a disabled button does nothing, so the test stops here rather than fail later for
    // a less obvious reason.
    ASSERT_TRUE(ItemEnabled(d, IDC_REMOVE));
    Click(d, IDC_REMOVE);
  });
  WhenIdle([&] {
    HWND d = Program();
    EXPECT_EQ(ItemData(d, IDC_PLAY_LIST), (std::vector<int>{0, 1, 3, 4, 7}));
    EXPECT_EQ(
        Entries(d, IDC_PLAY_LIST),
        (std::vector<std::string>{"Track 01", "Track 02", "Track 04", "Track 05", "Track 08"}));
    EXPECT_EQ(SendDlgItemMessage(d, IDC_PLAY_LIST, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_FALSE(ItemEnabled(d, IDC_REMOVE));
    // Remove took the focus with the click and is then disabled, so the focus has to move on; it
    // lands on the title field.
    EXPECT_EQ(FocusId(), IDC_DISC_TITLE);
    Click(d, IDOK);
  });
  RunProgram();
  EXPECT_EQ(Order(PlayerState.programOrder), (std::vector<int>{0, 1, 3, 4, 7}));
  // An entry of -1 marks the end of the order, right after the five that remain.
  EXPECT_EQ(PlayerState.programOrder[5], -1);
  // The file holds a blank after the last index, but the profile functions strip trailing blanks
  // when reading a value.
  EXPECT_EQ(Profile(FormatDiscSection(PlayerState.discId), "playlist"), "0 1 3 4 7");
}

// Track-list notifications at these gaps (ms) after a first one: the selected tracks 0 and 2
// are added once for each notification that follows the one before it by less than 3 ms,
// unless that one already completed a double click.
TEST_F(ProgramDialogTest, NotificationsLessThanThreeMsApartAddOnce) {
  struct Case {
    const char* what;
    std::vector<int> codes;  // the notifications after the first
    std::vector<DWORD> gaps;
    int additions;
    bool firstOfRunAtTickZero = false;  // nothing timed yet, and the clock reads 0
  };
  // Three in a row: the second completes a double click and adds, the third follows a completed
  // one and does not. With a fourth, the third counts as a fresh start, so the fourth adds again.
  // A gap of exactly 3 ms is already too long.
  const Case cases[] = {
      {"two, 1 ms apart", {LBN_DBLCLK}, {1}, 1},
      {"two, 3 ms apart", {LBN_DBLCLK}, {3}, 0},
      {"three in a row", {LBN_SELCHANGE, LBN_DBLCLK}, {0, 0}, 1},
      {"four in a row", {LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE}, {0, 0, 0}, 2},
      {"focus changes are not timed", {LBN_SETFOCUS, LBN_KILLFOCUS}, {0, 0}, 0},
      {"the first of a run, at tick 0", {}, {}, 0, true},
  };
  MakeStandardWindow();
  InsertDisc({60, 60, 60});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WhenIdle([&] {
      HWND d = Program();
      Select(d, IDC_TRACK_LIST, {0, 2});
      Command(d, IDC_CLEAR_ALL);
      // Select sent a selection notification of its own; the pause keeps it from pairing with the
      // first one timed below.
      Advance(1000);
      // A last tick of 0 stands for no earlier notification. With the clock also at 0 the gap
      // would come out as 0 ms, which must still not pass for a double click.
      if (c.firstOfRunAtTickZero) {
        lastListTick = 0;
        lastWasDblClick = 0;
        // Unsigned arithmetic carries the clock forward through its wrap to 0: from 5000 it
        // advances by 2^32 - 5000.
        Advance(0u - GetTickCount());
        ASSERT_EQ(GetTickCount(), 0u);
      }
      Notify(d, IDC_TRACK_LIST, LBN_SELCHANGE);
      for (std::size_t k = 0; k < c.codes.size(); ++k) {
        Advance(c.gaps[k]);
        Notify(d, IDC_TRACK_LIST, c.codes[k]);
      }
      std::vector<int> expected;
      // Each addition appends the whole selection, so two additions give 0 2 0 2.
      for (int k = 0; k < c.additions; ++k) expected.insert(expected.end(), {0, 2});
      EXPECT_EQ(ItemData(d, IDC_PLAY_LIST), expected);
      Click(d, IDCANCEL);
    });
    RunProgram();
  }
}

// With the mouse: the click that moves the focus into the track list sends a focus and a
// selection notification at once, which is no double click; a double click adds the track once.
TEST_F(ProgramDialogTest, FocusingClickDoesNotAddAndDoubleClickAddsOnce) {
  MakeStandardWindow();
  InsertDisc({60, 60, 60});
  WhenIdle([&] {
    ASSERT_EQ(FocusId(), IDC_DISC_TITLE);
    Command(Program(), IDC_CLEAR_ALL);
    Click(Program(), IDC_TRACK_LIST);
  });
  WhenIdle([&] {
    EXPECT_EQ(FocusId(), IDC_TRACK_LIST);
    EXPECT_EQ(SendDlgItemMessage(Program(), IDC_TRACK_LIST, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_TRUE(ItemData(Program(), IDC_PLAY_LIST).empty());
    // Puts the focusing click well in the past, so that it cannot pair with the first click of the
    // double click.
    Advance(1000);
    DoubleClick(Program(), IDC_TRACK_LIST);
  });
  WhenIdle([&] {
    const auto selected = SendDlgItemMessage(Program(), IDC_TRACK_LIST, LB_GETCURSEL, 0, 0);
    std::vector<int> data = ItemData(Program(), IDC_PLAY_LIST);
    ASSERT_EQ(data.size(), 1u);
    // The track under the list's centre depends on the layout, so the added entry is checked
    // against the selection instead of a fixed index.
    EXPECT_EQ(SendDlgItemMessage(Program(), IDC_TRACK_LIST, LB_GETSEL, data[0], 0), 1) << selected;
    Click(Program(), IDCANCEL);
  });
  RunProgram();
}

// OK stores the titles before it finds the play list empty. They therefore survive the later
// Cancel, while the playlist key stays unwritten and the order in memory is unchanged.
TEST_F(ProgramDialogTest, OkWithAnEmptyListWarnsAndStaysOpenWithTitlesStored) {
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] {
    Command(Program(), IDC_CLEAR_ALL);
    Click(Program(), IDOK);
  });
  WhenIdle([&] {
    EXPECT_EQ(programDialogOpen, 1);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "There must be at least one track in the Play List!");
    EXPECT_EQ(boxes_[0].owner, Program());
    EXPECT_EQ(Profile("580", "title"), "Untitled");
    EXPECT_EQ(Profile("580", "Track 03"), "Track 03");
    EXPECT_EQ(Profile("580", "playlist"), "");
    Click(Program(), IDCANCEL);
  });
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(programDialogOpen, 0);
  EXPECT_EQ(Profile("580", "title"), "Untitled");
  EXPECT_EQ(Order(PlayerState.programOrder), Identity(3));
}

TEST_F(ProgramDialogTest, UnchangedListLeavesPlaybackAloneAndShowsTheNewTitle) {
  WriteIni("[580]\nplaylist=1 2 \n");
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  // Position 1 of the stored list "1 2" holds track index 2, so the two values agree as they would
  // during playback.
  PlayerState.playIndex = 1;
  PlayerState.currentTrack = 2;
  WhenIdle([&] {
    // Gives the third track a new title by replacing its row in the list; OK takes the titles from
    // the rows.
    SendDlgItemMessage(Program(), IDC_TRACK_LIST, LB_DELETESTRING, 2, 0);
    SendDlgItemMessage(Program(), IDC_TRACK_LIST, LB_INSERTSTRING, 2,
                       reinterpret_cast<LPARAM>("Finale"));
    Click(Program(), IDOK);
  });
  RunProgram();
  EXPECT_EQ(PlayerState.playIndex, 1);
  EXPECT_EQ(PlayerState.currentTrack, 2);
  EXPECT_EQ(Profile("580", "Track 03"), "Finale");
  EXPECT_EQ(Text(IDC_TITLE), "Finale");
  EXPECT_TRUE(TakeCommands().empty());
}

// A changed play list while track 4 (index 3) of six plays 1:05 in: the new list holds it
// twice, or lacks it, with shuffle on and off; and a changed list while stopped.
TEST_F(ProgramDialogTest, ChangedListRepositionsPlayback) {
  struct Case {
    const char* what;
    bool playing;
    int shuffle;
    std::vector<int> list;
    int playIndex;
    int currentTrack;
    const char* play;  // the play command sent, "" for none
  };
  // A track still in the new list plays on from where it was: at its first place in order
  // (position 1 of 0 3 1 3), or moved to position 0 when shuffled. The text "4:01:0" leaves the
  // last digit of the seconds open. A missing track gives way to the first entry, played from its
  // start. The shuffled list {5} has one entry, so its outcome is certain.
  const Case cases[] = {
      {"held twice, in order", true, 0, {0, 3, 1, 3}, 1, 3, "from=4:01:0"},
      {"held twice, shuffled", true, 1, {3, 0, 3}, 0, 3, "from=4:01:0"},
      {"lacking, in order", true, 0, {1, 2}, 0, 1, "from=2:00:00.01"},
      {"lacking, shuffled", true, 1, {5}, 0, 5, "from=6:00:00.01"},
      {"stopped", false, 0, {2, 3}, 0, 2, ""},
  };
  MakeStandardWindow();
  InsertDisc({100, 100, 100, 100, 100, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StopCommand(window_);
    Tick();
    // Each case starts from every track once; its list differs from the one stored before.
    for (int k = 0; k < 6; ++k) PlayerState.programOrder[k] = static_cast<std::int16_t>(k);
    PlayerState.programOrder[6] = -1;
    PlayerState.programLength = 6;
    PlayerState.shuffle = c.shuffle;
    if (c.shuffle == 1) BuildShuffleOrder(kNoKeptPosition);
    const std::int16_t* active = ActiveOrder();
    // playIndex is a position in the active order, not a track number. Shuffling may have put
    // track index 3 anywhere, so it is searched for.
    PlayerState.playIndex = static_cast<std::int16_t>(
        std::find(active, active + PlayerState.programLength, 3) - active);
    if (c.playing) {
      PlayCommand(window_);
      // 65000 ms puts playback 1:05 into the track.
      Tick(65000);
      ASSERT_EQ(PlayerState.isPlaying, 1);
      ASSERT_EQ(PlayerState.currentTrack, 3);
    }
    // Discards the commands sent so far, so the log read after the dialog holds only what OK
    // caused.
    TakeCommands();
    WhenIdle([&] {
      HWND d = Program();
      Command(d, IDC_CLEAR_ALL);
      // Tracks are added one at a time because a single Add takes the selection in track order and
      // could not produce lists such as 3 0 3.
      for (int t : c.list) {
        Select(d, IDC_TRACK_LIST, {t});
        Command(d, IDC_ADD);
      }
      Click(d, IDOK);
    });
    RunProgram();
    EXPECT_EQ(Order(PlayerState.programOrder), c.list);
    if (c.shuffle == 1) {
      std::vector<int> shuffled = Order(PlayerState.shuffleOrder);
      EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), c.list.begin()));
      // The playing track leads the new shuffle order only if the new list still holds it.
      if (c.playing && c.currentTrack == 3) {
        EXPECT_EQ(PlayerState.shuffleOrder[0], 3);
      }
    }
    EXPECT_EQ(PlayerState.playIndex, c.playIndex);
    EXPECT_EQ(PlayerState.currentTrack, c.currentTrack);
    std::vector<std::string> log = TakeCommands();
    std::string plays;
    for (const std::string& line : log) {
      // Other commands may surround the play command, so only lines that begin with MCI_PLAY are
      // compared.
      if (line.rfind("MCI_PLAY", 0) == 0) plays += line + "\n";
    }
    if (*c.play == '\0') {
      EXPECT_EQ(plays, "");
    } else {
      EXPECT_NE(plays.find(c.play), std::string::npos) << plays;
    }
    // The current track is a zero-based index, while the titles count from 1.
    EXPECT_EQ(Text(IDC_TITLE), TrackKeys(c.currentTrack + 1, c.currentTrack + 1));
  }
}

TEST_F(ProgramDialogTest, InMiniModeOkAddressesTheMiniWindow) {
  MakeMiniWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] {
    Command(Program(), IDC_CLEAR_ALL);
    Select(Program(), IDC_TRACK_LIST, {2});
    Command(Program(), IDC_ADD);
    Click(Program(), IDOK);
  });
  RunProgram();
  EXPECT_EQ(PlayerState.currentTrack, 2);
  // Track index 2 is shown as 03, and in the mini window's own control.
  EXPECT_NE(Text(IDC_MINI_TRACK).find("03"), std::string::npos) << Text(IDC_MINI_TRACK);
}

// OK once the dialog's disc is gone, or another disc has been read meanwhile, closes as Cancel
// would: nothing is stored under either disc's section and the new disc's order stays its own.
TEST_F(ProgramDialogTest, OkAfterTheDiscChangedActsAsCancel) {
  struct Case {
    const char* what;
    std::vector<int> newDisc;  // empty: the drive stays empty
  };
  const Case cases[] = {{"no disc", {}}, {"another disc", {200, 200}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeStandardWindow();
    InsertDisc({100, 150, 60});
    WhenIdle([&] {
      Command(Program(), IDC_CLEAR_ALL);
      Select(Program(), IDC_TRACK_LIST, {2});
      Command(Program(), IDC_ADD);
      // Polling after the removal lets the player notice the empty drive while the dialog is still
      // open. The second case then reads a new disc under the same dialog.
      drive_->Remove();
      PollDevice(window_);
      if (!c.newDisc.empty()) InsertDisc(c.newDisc);
      // OK arrives before the posted Cancel.
      Command(Program(), IDOK);
    });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(programDialogOpen, 0);
    EXPECT_EQ(IniText(), "");
    if (!c.newDisc.empty()) {
      EXPECT_EQ(PlayerState.discReady, 1);
      // The new disc has two tracks and keeps its default order 0 1; the dialog's list, {2}, would
      // not even name a track on it.
      EXPECT_EQ(Order(PlayerState.programOrder), Identity(2));
    }
    // Takes the messages still queued for this window before it is destroyed; the next case makes
    // a new one.
    Pump();
    DestroyWindow(window_);
    window_ = 0;
  }
}

TEST_F(ProgramDialogTest, HelpOpensContext37) {
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] { Click(Program(), IDC_PROGRAM_HELP); });
  // The second way to ask for help, as a posted request instead of the button. Each gets its own
  // wait, so both calls are recorded before the third action counts them.
  WhenIdle([&] { PostMessage(Program(), kHelpRequest, 0, 0); });
  WhenIdle([&] {
    ASSERT_EQ(helpCalls_.size(), 2u);
    for (const HelpCall& call : helpCalls_) {
      EXPECT_EQ(call.owner, Program());
      EXPECT_EQ(call.file, "spindex.hlp");
      EXPECT_EQ(call.command, static_cast<UINT>(HELP_CONTEXT));
      EXPECT_EQ(call.data, 37u);
    }
    // Asking for help must not close the dialog; the Cancel sent next ends it.
    EXPECT_EQ(programDialogOpen, 1);
    SendMessage(Program(), WM_COMMAND, IDCANCEL, 0);
  });
  RunProgram();
}

}  // namespace
}  // namespace test
