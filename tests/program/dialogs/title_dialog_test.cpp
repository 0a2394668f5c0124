// The Set track title dialog over the Program dialog: where it opens, stepping with wrap-around,
// typing into the slot, Done copying into both lists, Cancel, help, and the disc going away
// while it (or the Program dialog alone) is open, active or not.

#include <string>
#include <vector>

#include "core/device_poll.h"
#include "core/player_state.h"
#include "dialogs_fixture.h"
#include "discdb/dialog_flags.h"
#include "discdb/program_dialog.h"
#include "discdb/title_dialog.h"
#include "resources/resource.h"

namespace test {
namespace {

using TitleDialogTest = DialogsTest;

// Selects these entries of the Program dialog's track list, without a notification.
void SelectTracks(HWND program, const std::vector<int>& selected) {
  HWND list = GetDlgItem(program, IDC_TRACK_LIST);
  // Index -1 addresses the whole list, so an earlier selection is dropped before the wanted
  // entries, counted from 0, are set.
  SendMessage(list, LB_SETSEL, FALSE, -1);
  for (int i : selected) SendMessage(list, LB_SETSEL, TRUE, i);
}

// The text an untitled track shows, and also its key in the profile. The number counts from 1 and
// is padded with a zero, so 3 gives "Track 03".
std::string TrackKeysText(int n) {
  char key[16];
  snprintf(key, sizeof key, "Track %02d", n);
  return key;
}

TEST_F(TitleDialogTest, OpensOnTheLowestSelectedTrackAndStepsWithWrapAround) {
  struct Case {
    const char* what;
    std::vector<int> seconds;
    std::vector<int> selected;
    int opensOn;
    std::vector<int> steps;  // control ids pressed in turn; VK_RETURN stands for the Enter key
    std::vector<int> shown;  // the track shown after each
  };
  // `selected` holds list indices from 0, while `opensOn` and `shown` hold track numbers from 1.
  // In the first case index 2 must win over index 4, though it comes second, so the dialog opens
  // on track 3.
  const Case cases[] = {
      {"tracks 3 and 5 selected", {60, 60, 60, 60, 60}, {4, 2}, 3, {}, {}},
      {"nothing selected, Prev wraps",
       {60, 60, 60, 60},
       {},
       1,
       {IDC_TITLE_PREV, IDC_TITLE_PREV},
       {4, 3}},
      {"Next wraps", {60, 60, 60, 60}, {3}, 4, {IDC_TITLE_NEXT, IDC_TITLE_NEXT}, {1, 2}},
      {"Enter acts as Next", {60, 60, 60}, {2}, 3, {VK_RETURN}, {1}},
      {"one track", {60}, {}, 1, {IDC_TITLE_NEXT, IDC_TITLE_PREV}, {1, 1}},
  };
  MakeStandardWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A poll of the empty drive ends the previous case's disc first, so that InsertDisc is taken
    // as a new disc with its own track count.
    drive_->Remove();
    PollDevice(window_);
    InsertDisc(c.seconds);
    // The slots are globals and outlast a case; once emptied, the keys expected below can appear
    // only if the dialog supplies them anew.
    for (auto& slot : titleSlots) slot[0] = '\0';
    // Steps handed to WhenIdle are queued before the dialog exists and run one after another once
    // RunProgram has it open. A click and the checks on its effect sit in separate steps, so the
    // effect has been handled in between.
    WhenIdle([&] {
      SelectTracks(Program(), c.selected);
      Click(Program(), IDC_SET_TITLE);
    });
    WhenIdle([&] {
      EXPECT_EQ(titleDialogOpen, 1);
      EXPECT_EQ(GetWindow(Title(), GW_OWNER), Program());
      char number[8];
      snprintf(number, sizeof number, "%2d", c.opensOn);
      EXPECT_EQ(ItemText(Title(), IDC_TITLE_NUMBER), number);
      EXPECT_EQ(ItemText(Title(), IDC_TITLE_EDIT), TrackKeysText(c.opensOn));
      EXPECT_EQ(FocusId(), IDC_TITLE_EDIT);
    });
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      // k is copied because this step runs after the loop has ended; c and the fixture outlive
      // RunProgram and can be taken by reference.
      WhenIdle([&, k] {
        if (c.steps[k] == VK_RETURN) {
          Press(VK_RETURN);
        } else {
          Click(Title(), c.steps[k]);
        }
      });
      WhenIdle([&, k] {
        EXPECT_EQ(titleTrack, c.shown[k]);
        EXPECT_EQ(ItemText(Title(), IDC_TITLE_EDIT), TrackKeysText(c.shown[k]));
        EXPECT_EQ(FocusId(), IDC_TITLE_EDIT);
      });
    }
    WhenIdle([&] { Press(VK_ESCAPE); });
    WhenIdle([&] {
      EXPECT_EQ(titleDialogOpen, 0);
      Click(Program(), IDCANCEL);
    });
    RunProgram();
  }
}

// What is typed reaches the slot at once, cut to 39 bytes, never inside a character; Done puts
// the slot into the track's entry and OK stores it.
TEST_F(TitleDialogTest, TypingFillsTheSlotUpToThirtyNineCharactersAndDoneCopiesIt) {
  struct Case {
    const char* what;
    std::string typed;
    std::string kept;
  };
  // In the second case 38 one-byte characters and one of two bytes make 40 bytes. A plain cut at
  // 39 would leave the lead byte \xC3 alone, so the whole character goes and 38 bytes stay.
  const Case cases[] = {
      {"45 characters", std::string(45, 'x'), std::string(39, 'x')},
      {"a two-byte character across the limit", std::string(38, 'y') + "\xC3\xA9",
       std::string(38, 'y')},
      {"a short title", "Overture", "Overture"},
  };
  MakeStandardWindow();
  InsertDisc({60, 60, 60});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WhenIdle([&] {
      SelectTracks(Program(), {1});
      Click(Program(), IDC_SET_TITLE);
    });
    WhenIdle([&] { Type(c.typed); });
    WhenIdle([&] {
      // Slots count from 0, so track 2 is slot 1. The cut applies to the slot alone: the edit
      // control still shows the 45 characters typed.
      EXPECT_EQ(std::string(titleSlots[1]), c.kept);
      EXPECT_EQ(ItemText(Title(), IDC_TITLE_EDIT), c.typed);
      // Another track shown from its slot counts as no typing.
      Click(Title(), IDC_TITLE_NEXT);
    });
    WhenIdle([&] {
      EXPECT_EQ(std::string(titleSlots[2]), "Track 03");
      Click(Title(), IDC_TITLE_DONE);
    });
    WhenIdle([&] {
      EXPECT_EQ(titleDialogOpen, 0);
      EXPECT_EQ(Entries(Program(), IDC_TRACK_LIST)[1], c.kept);
      EXPECT_FALSE(ItemEnabled(Program(), IDC_ADD));
      EXPECT_FALSE(ItemEnabled(Program(), IDC_REMOVE));
      Click(Program(), IDOK);
    });
    RunProgram();
    // The section name is the disc identifier, the sum of track number times seconds: 1*60 + 2*60
    // + 3*60 = 360.
    EXPECT_EQ(Profile("360", "Track 02"), c.kept);
  }
}

TEST_F(TitleDialogTest, DoneRenamesEveryPlayListEntryOfTheTrack) {
  // Play list numbers count from 0, so this list names track 2 three times. The section is 1*100 +
  // 2*150 + 3*60 = 580.
  WriteIni("[580]\nplaylist=1 0 1 2 1 \n");
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] {
    SelectTracks(Program(), {1});
    Click(Program(), IDC_SET_TITLE);
  });
  WhenIdle([&] { Type("Slow"); });
  WhenIdle([&] { Click(Title(), IDC_TITLE_DONE); });
  WhenIdle([&] {
    HWND d = Program();
    EXPECT_EQ(Entries(d, IDC_PLAY_LIST),
              (std::vector<std::string>{"Slow", "Track 01", "Slow", "Track 03", "Slow"}));
    EXPECT_EQ(ItemData(d, IDC_PLAY_LIST), (std::vector<int>{1, 0, 1, 2, 1}));
    EXPECT_EQ(Entries(d, IDC_TRACK_LIST),
              (std::vector<std::string>{"Track 01", "Slow", "Track 03"}));
    Click(d, IDOK);
  });
  RunProgram();
  EXPECT_EQ(Profile("580", "Track 02"), "Slow");
  EXPECT_EQ(Profile("580", "playlist"), "1 0 1 2 1");
}

TEST_F(TitleDialogTest, ClearedTitleEmptiesBothListsAndIsStoredEmpty) {
  WriteIni("[580]\nTrack 01=Intro\nplaylist=0 0 \n");
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  // Nothing is selected, so the dialog opens on track 1. One Delete then empties the field, which
  // works because the opened title is fully selected.
  WhenIdle([&] { Click(Program(), IDC_SET_TITLE); });
  WhenIdle([&] { Press(VK_DELETE); });
  WhenIdle([&] {
    EXPECT_EQ(std::string(titleSlots[0]), "");
    Click(Title(), IDC_TITLE_DONE);
  });
  WhenIdle([&] {
    EXPECT_EQ(Entries(Program(), IDC_PLAY_LIST), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Entries(Program(), IDC_TRACK_LIST)[0], "");
    Click(Program(), IDOK);
  });
  RunProgram();
  // Searching the file's text tells a key stored empty from a key left out. An empty title stays
  // empty in the lists, but the main window falls back to "Track 01".
  EXPECT_NE(IniText().find("Track 01=\n"), std::string::npos) << IniText();
  EXPECT_EQ(Text(IDC_TITLE), "Track 01");
}

// A stored title may be far longer than the 39 bytes typing leaves in a slot. Showing it and
// stepping away is no typing, so Done must not cut the entry to that size.
TEST_F(TitleDialogTest, LongStoredTitleSurvivesDoneUntouched) {
  const std::string title(349, 'L');
  WriteIni("[580]\nTrack 01=" + title + "\n");
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] { Click(Program(), IDC_SET_TITLE); });
  WhenIdle([&] {
    EXPECT_EQ(ItemText(Title(), IDC_TITLE_EDIT), title);
    Click(Title(), IDC_TITLE_NEXT);
  });
  WhenIdle([&] { Click(Title(), IDC_TITLE_DONE); });
  WhenIdle([&] {
    EXPECT_EQ(Entries(Program(), IDC_TRACK_LIST)[0], title);
    EXPECT_EQ(Entries(Program(), IDC_PLAY_LIST)[0], title);
    Click(Program(), IDOK);
  });
  RunProgram();
  EXPECT_EQ(Profile("580", "Track 01"), title);
}

TEST_F(TitleDialogTest, CancelKeepsTheListsAndTheTypedSlot) {
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] {
    // Select, unlike SelectTracks, has to reach the dialog as a user's choice would, because Add
    // and Remove must come on before the test can see them go grey.
    Select(Program(), IDC_TRACK_LIST, {0});
    Select(Program(), IDC_PLAY_LIST, {1});
    ASSERT_TRUE(ItemEnabled(Program(), IDC_ADD));
    ASSERT_TRUE(ItemEnabled(Program(), IDC_REMOVE));
    Click(Program(), IDC_SET_TITLE);
  });
  WhenIdle([&] { Type("Gone"); });
  WhenIdle([&] { Press(VK_ESCAPE); });
  WhenIdle([&] {
    EXPECT_EQ(titleDialogOpen, 0);
    EXPECT_EQ(Entries(Program(), IDC_TRACK_LIST)[0], "Track 01");
    EXPECT_EQ(Entries(Program(), IDC_PLAY_LIST)[0], "Track 01");
    EXPECT_FALSE(ItemEnabled(Program(), IDC_ADD));
    EXPECT_FALSE(ItemEnabled(Program(), IDC_REMOVE));
    // Typing writes to the slot directly and Escape undoes none of it; what Cancel leaves out is
    // the copy from the slot into the lists.
    EXPECT_EQ(std::string(titleSlots[0]), "Gone");
    Click(Program(), IDCANCEL);
  });
  RunProgram();
  EXPECT_EQ(IniText(), "");
}

TEST_F(TitleDialogTest, HelpOpensContext38AndF1GoesToTheInnermostDialog) {
  MakeStandardWindow();
  InsertDisc({100, 150, 60});
  WhenIdle([&] { Click(Program(), IDC_SET_TITLE); });
  WhenIdle([&] { Click(Title(), IDC_TITLE_HELP); });
  WhenIdle([&] { PostMessage(Title(), kHelpRequest, 0, 0); });
  WhenIdle([&] {
    ASSERT_EQ(helpCalls_.size(), 2u);
    for (const HelpCall& call : helpCalls_) {
      EXPECT_EQ(call.owner, Title());
      EXPECT_EQ(call.file, "spindex.hlp");
      EXPECT_EQ(call.command, static_cast<UINT>(HELP_CONTEXT));
      EXPECT_EQ(call.data, 38u);
    }
    SendMessage(Title(), WM_COMMAND, IDCANCEL, 0);
  });
  WhenIdle([&] { SendMessage(Program(), WM_COMMAND, IDCANCEL, 0); });
  RunProgram();
}

// The disc taken out while the Program dialog, or the Set track title dialog over it, is open,
// whether the program's window is active or another application's: every open dialog closes
// without storing.
TEST_F(TitleDialogTest, DiscRemovalCancelsTheOpenDialogs) {
  struct Case {
    const char* what;
    bool titleOpen;
    bool otherActive;
  };
  const Case cases[] = {
      {"Program dialog, active", false, false},
      {"Program dialog, behind another window", false, true},
      {"Set track title dialog, active", true, false},
      {"Set track title dialog, behind another window", true, true},
  };
  MakeStandardWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InsertDisc({100, 150, 60});
    HWND other = 0;
    if (c.titleOpen) {
      WhenIdle([&] { Click(Program(), IDC_SET_TITLE); });
    }
    WhenIdle([&] {
      if (c.titleOpen) {
        ASSERT_EQ(titleDialogOpen, 1);
        // This text is left unsaved, so a Done and OK taken by mistake on removal would show up in
        // the profile, which must stay empty.
        Type("Typed");
      }
      Command(Program(), IDC_CLEAR_ALL);
      if (c.otherActive) {
        other = CreateWindow("static", "Another application", WS_POPUP | WS_VISIBLE, 400, 300, 100,
                             50, 0, 0, 1, nullptr);
        SetActiveWindow(other);
        EXPECT_EQ(GetActiveWindow(), other);
      }
    });
    WhenIdle([&] {
      drive_->Remove();
      PollDevice(window_);
    });
    // No step closes a dialog here: RunProgram returns because the poll's cancels do it, and 0 is
    // the result expected of a cancelled run.
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(programDialogOpen, 0);
    EXPECT_EQ(titleDialogOpen, 0);
    EXPECT_EQ(IniText(), "");
    EXPECT_EQ(Text(IDC_TITLE), "");
    if (other != 0) DestroyWindow(other);
  }
}

}  // namespace
}  // namespace test
