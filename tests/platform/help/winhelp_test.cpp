// WinHelp: which page each command shows, what the observer records, HELP_QUIT and its owners,
// missing and damaged files.
#include <chrono>
#include <filesystem>
#include <functional>

#include "fixture.h"

namespace test {
namespace {

using WinHelpTest = HelpTest;

// The window stays open from row to row, so each row also checks that the one before left nothing
// behind: "index" must clear the note of "unknown context", and "key of one topic" must leave the
// search that "partial key" opened.
TEST_F(WinHelpTest, EachCommandShowsItsPage) {
  struct Case {
    const char* name;
    const char* file;
    UINT command;
    DWORD context;        // data for numeric commands
    const char* keyword;  // data for keyword commands
    BOOL result;
    DWORD shown;  // context of the topic shown, 0 when the search shows (over any topic)
    bool note;    // a note above the topic
    const char* searchText;
    std::vector<std::string> keywords;  // the search's matches
  };
  const Case cases[] = {
      {"context", "test.hlp", HELP_CONTEXT, 3, nullptr, TRUE, 3, false, "", {}},
      {"unknown context", "test.hlp", HELP_CONTEXT, 99, nullptr, TRUE, 1, true, "", {}},
      {"index", "test.hlp", HELP_INDEX, 0, nullptr, TRUE, 1, false, "", {}},
      {"name case ignored", "TEST.HLP", HELP_CONTEXT, 2, nullptr, TRUE, 2, false, "", {}},
      {"help on help", "test.hlp", HELP_HELPONHELP, 0, nullptr, TRUE, 5, false, "", {}},
      {"partial key empty",
       "test.hlp",
       HELP_PARTIALKEY,
       0,
       "",
       TRUE,
       0,
       false,
       "",
       {"long", "Number", "start", "third", "twin"}},
      {"partial key", "test.hlp", HELP_PARTIALKEY, 0, "t", TRUE, 0, false, "t", {"third", "twin"}},
      {"key of one topic", "test.hlp", HELP_KEY, 0, "TWIN", TRUE, 2, false, "", {}},
      {"key of two topics",
       "test.hlp",
       HELP_KEY,
       0,
       "number",
       TRUE,
       0,
       false,
       "number",
       {"Number"}},
      {"unknown key", "test.hlp", HELP_KEY, 0, "nothing", TRUE, 0, false, "nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // WinHelp's last argument holds a number or a pointer, depending on the command. The test is
    // for null and not for an empty string, because "" is itself a valid partial key.
    const LPARAM data = c.keyword != nullptr ? reinterpret_cast<LPARAM>(c.keyword) : c.context;
    EXPECT_EQ(WinHelp(Owner(), c.file, c.command, data), c.result);
    Pump();
    const help::ViewerSnapshot s = help::Inspect();
    ASSERT_TRUE(s.open);
    EXPECT_EQ(s.searching, c.shown == 0);
    // While the search shows, the context is left unchecked, since it depends on the topic that an
    // earlier row left below.
    if (!s.searching) {
      EXPECT_EQ(s.context, c.shown);
    }
    EXPECT_EQ(!s.note.empty(), c.note) << s.note;
    EXPECT_EQ(s.searchText, c.searchText);
    EXPECT_EQ(s.keywords, c.keywords);
    EXPECT_EQ(s.message, "");
  }
}

TEST_F(WinHelpTest, CaptionNamesTheFileTitle) {
  WinHelp(Owner(), "test.hlp", HELP_INDEX, 0);
  EXPECT_EQ(help::Inspect().caption, "Help - Test Help");
  // This command shows winhelp.hlp whatever file the caller names, so the caption and the file
  // change together.
  WinHelp(Owner(), "test.hlp", HELP_HELPONHELP, 0);
  EXPECT_EQ(help::Inspect().caption, "Help - How to Use Help");
  EXPECT_EQ(help::Inspect().file, "winhelp.hlp");
}

TEST_F(WinHelpTest, ObserverSeesEveryCallFirst) {
  const HWND owner = Owner();
  bool openWhenObserved = true;
  // Replaces any earlier observer with one that also notes whether the window was open. On the
  // first call it must still be closed, which shows that the observer runs before any work is
  // done.
  help::SetObserver([&](HWND h, const char* file, UINT command, DWORD data, const char* keyword) {
    openWhenObserved = help::Inspect().open;
    // A std::string cannot be made from a null pointer, so a null file is logged as "<null>" and a
    // null keyword as an empty string with hasKeyword false.
    calls.push_back(Call{h, file != nullptr ? file : "<null>", command, data, keyword != nullptr,
                         keyword != nullptr ? keyword : ""});
  });
  WinHelp(owner, "test.hlp", HELP_CONTEXT, 37);
  EXPECT_FALSE(openWhenObserved);
  WinHelp(owner, "test.hlp", HELP_PARTIALKEY, reinterpret_cast<LPARAM>(""));
  WinHelp(owner, "test.hlp", HELP_KEY, 0);
  WinHelp(owner, "missing.hlp", HELP_INDEX, 0);
  WinHelp(owner, nullptr, HELP_INDEX, 0);
  WinHelp(owner, "test.hlp", HELP_QUIT, 0);
  // Calls that fail later, with a missing file or none, are recorded too. For the keyword commands
  // data is 0, and HELP_KEY with null data arrives as an empty keyword that is present, not as a
  // missing one.
  const std::vector<Call> expected = {
      {owner, "test.hlp", HELP_CONTEXT, 37, false, ""},
      {owner, "test.hlp", HELP_PARTIALKEY, 0, true, ""},
      {owner, "test.hlp", HELP_KEY, 0, true, ""},
      {owner, "missing.hlp", HELP_INDEX, 0, false, ""},
      {owner, "<null>", HELP_INDEX, 0, false, ""},
      {owner, "test.hlp", HELP_QUIT, 0, false, ""},
  };
  // The loop indexes both lists by the length of expected, so a shorter log has to stop the test
  // here.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].owner, expected[i].owner);
    EXPECT_EQ(calls[i].file, expected[i].file);
    EXPECT_EQ(calls[i].command, expected[i].command);
    EXPECT_EQ(calls[i].data, expected[i].data);
    EXPECT_EQ(calls[i].hasKeyword, expected[i].hasKeyword);
    EXPECT_EQ(calls[i].keyword, expected[i].keyword);
  }
}

TEST_F(WinHelpTest, QuitClosesOnlyForTheOwnersThatOpened) {
  const HWND a = Owner();
  const HWND b = Owner();
  const HWND stranger = Owner();
  WinHelp(a, "test.hlp", HELP_CONTEXT, 2);
  WinHelp(b, "test.hlp", HELP_CONTEXT, 3);
  // HELP_QUIT reports success even to a window that has no claim on the help. It only takes the
  // caller off the list of users, and the window closes when the last of them, here b, has quit.
  EXPECT_TRUE(WinHelp(stranger, "test.hlp", HELP_QUIT, 0));
  EXPECT_TRUE(help::Inspect().open) << "a window that never asked for help";
  EXPECT_TRUE(WinHelp(a, "test.hlp", HELP_QUIT, 0));
  EXPECT_TRUE(help::Inspect().open) << "b still uses it";
  EXPECT_TRUE(WinHelp(b, "test.hlp", HELP_QUIT, 0));
  Pump();
  EXPECT_FALSE(help::Inspect().open);
  EXPECT_TRUE(WinHelp(b, "test.hlp", HELP_QUIT, 0)) << "quit with nothing open";
}

TEST_F(WinHelpTest, QuitAfterAnOwnerDiedWithoutQuitting) {
  const HWND a = Owner();
  const HWND b = Owner();
  WinHelp(a, "test.hlp", HELP_CONTEXT, 2);
  WinHelp(b, "test.hlp", HELP_CONTEXT, 3);
  DestroyWindow(a);
  // The dead window can no longer quit, so it must not count as a user. If it did, the help would
  // stay open after b has quit.
  WinHelp(b, "test.hlp", HELP_QUIT, 0);
  EXPECT_FALSE(help::Inspect().open);
}

TEST_F(WinHelpTest, OwnersAreForgottenWhenTheUserClosesTheWindow) {
  const HWND a = Owner();
  const HWND b = Owner();
  WinHelp(a, "test.hlp", HELP_CONTEXT, 2);
  // Closing by hand ends the claims of all owners at once. Were a still remembered, b's quit below
  // would leave the new window open.
  SendMessage(help::Inspect().window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(help::Inspect().open);
  WinHelp(b, "test.hlp", HELP_CONTEXT, 3);
  WinHelp(b, "test.hlp", HELP_QUIT, 0);
  EXPECT_FALSE(help::Inspect().open) << "a's request belonged to the closed window";
}

TEST_F(WinHelpTest, MissingOrDamagedFilesFailWithAMessage) {
  struct Case {
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"missing.hlp", "Cannot find the help file \"missing.hlp\"."},
      {"broken.hlp", "The help file \"broken.hlp\" is not a valid help file."},
      {"/nonexistent/dir/test.hlp", "Cannot find the help file \"/nonexistent/dir/test.hlp\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The call fails, yet the window opens to tell the user why, with no topic shown and so
    // context 0. The message repeats the file as the caller gave it, path included.
    EXPECT_FALSE(WinHelp(Owner(), c.file, HELP_CONTEXT, 2));
    const help::ViewerSnapshot s = help::Inspect();
    ASSERT_TRUE(s.open);
    EXPECT_EQ(s.message, c.says);
    EXPECT_EQ(s.context, 0u);
  }
}

// With no file name or an unknown command there is nothing to tell the user, so unlike a missing
// file these calls open no window.
TEST_F(WinHelpTest, CallsThatCannotBeServedFail) {
  EXPECT_FALSE(WinHelp(Owner(), nullptr, HELP_CONTEXT, 2));
  EXPECT_FALSE(WinHelp(Owner(), "", HELP_INDEX, 0));
  EXPECT_FALSE(WinHelp(Owner(), "test.hlp", 0x7777, 0));
  EXPECT_FALSE(help::Inspect().open);
}

TEST_F(WinHelpTest, AFileGivenByPathIsUsedAsIs) {
  // The other tests pass a bare name. Here the full path leads to the same file and must be opened
  // without a search.
  const std::string path = (dataDir / "help" / "test.hlp").string();
  EXPECT_TRUE(WinHelp(Owner(), path.c_str(), HELP_CONTEXT, 3));
  EXPECT_EQ(help::Inspect().context, 3u);
}

TEST_F(WinHelpTest, ClosingTheHelpWindowActivatesTheWindowActiveBeforeIt) {
  enum class Before { Plain, TopmostOwner, OtherAbove, OwnerGone };
  struct Case {
    const char* what;
    Before before;
  };
  const Case cases[] = {
      {"a plain owner", Before::Plain},
      {"a topmost owner", Before::TopmostOwner},
      {"an owner below another window", Before::OtherAbove},
      {"the owner destroyed meanwhile", Before::OwnerGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND owner = Owner();
    // Created after the owner and so above it, which gives the wrong window a chance to be
    // activated. With a plain owner there is no second window.
    const HWND other = c.before == Before::Plain ? 0 : Owner();
    if (c.before == Before::TopmostOwner) {
      SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    // Creating the other window may have moved the activation, so it is put back on the owner
    // before help is asked for.
    SetActiveWindow(owner);
    Pump();
    ASSERT_TRUE(WinHelp(owner, "test.hlp", HELP_CONTEXT, 2));
    Pump();
    const HWND viewer = help::Inspect().window;
    ASSERT_EQ(GetActiveWindow(), viewer);
    // The help window goes with its owner, as closed by the user.
    if (c.before == Before::OwnerGone) {
      DestroyWindow(owner);
    } else {
      Key(VK_F4, host::kAlt);
    }
    EXPECT_FALSE(IsWindow(viewer));
    // The activation returns to the owner even when another window lies above it. Only when the
    // owner is gone does it fall to the other window.
    EXPECT_EQ(GetActiveWindow(), c.before == Before::OwnerGone ? other : owner);
    // Clears the windows of this case before the next. The test framework calls it once more at
    // the end, so it has to bear repeated calls.
    TearDown();
  }
}

// The help window belongs to the program's window that asked (through a dialog of it, too): it
// opens above it, topmost with it, and outlives the dialog.
TEST_F(WinHelpTest, TheHelpWindowStaysAboveTheWindowThatAsked) {
  struct Case {
    const char* what;
    bool topmost;
    bool fromDialog;
  };
  const Case cases[] = {
      {"an ordinary window", false, false},
      {"a topmost window", true, false},
      {"a dialog of a topmost window", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND owner = Owner();
    if (c.topmost) SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The dialog is a pop-up owned by the program's window. It stays 0 in the cases where that
    // window asks for help itself.
    const HWND dialog =
        c.fromDialog ? CreateWindow("HelpOwner", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 520,
                                    320, 100, 80, owner, 0, 1, nullptr)
                     : 0;
    ASSERT_TRUE(WinHelp(c.fromDialog ? dialog : owner, "test.hlp", HELP_CONTEXT, 2));
    Pump();
    const HWND viewer = help::Inspect().window;
    // The owner has to be the program's main window, not the dialog, because a window is destroyed
    // together with its owner.
    EXPECT_EQ(GetWindow(viewer, GW_OWNER), owner);
    // Activating a window brings it to the front, so the help window can remain above it only by
    // being owned by it.
    SetActiveWindow(owner);
    Pump();
    bool above = false;
    // Walks down the z-order from the top and stops at the owner, so the help window is counted
    // only if it comes before the owner.
    for (HWND h = GetTopWindow(0); h != 0 && h != owner; h = GetWindow(h, GW_HWNDNEXT)) {
      above = above || h == viewer;
    }
    EXPECT_TRUE(above) << "the help window is above the window that asked";
    EXPECT_EQ(Host().Windows().at(viewer).topmost, c.topmost);
    if (dialog != 0) {
      DestroyWindow(dialog);
      EXPECT_TRUE(help::Inspect().open) << "the dialog's help outlives it";
    }
    TearDown();
  }
}

TEST_F(WinHelpTest, AHelpWindowClosedWhileInactiveLeavesTheActivationAlone) {
  const HWND owner = Owner();
  ASSERT_TRUE(WinHelp(owner, "test.hlp", HELP_CONTEXT, 2));
  // A window made after the help opened takes the activation. Closing the help must not hand it
  // back to the owner, as it would if the help were active.
  const HWND other = Owner();
  Pump();
  ASSERT_EQ(GetActiveWindow(), other);
  WinHelp(owner, "test.hlp", HELP_QUIT, 0);
  EXPECT_FALSE(help::Inspect().open);
  EXPECT_EQ(GetActiveWindow(), other);
}

TEST_F(WinHelpTest, AHelpFileIsReadAgainOnlyWhenItChanged) {
  namespace fs = std::filesystem;
  const fs::path file = dataDir / "help" / "edit.hlp";
  // The title's length decides the size of the file: Alpha and Bravo have five letters, Charlie
  // and Delta12 seven.
  const auto source = [](const std::string& title) {
    return "title: Edit\ncontents: 1\ntopic 1: " + title + "\nText.\n";
  };
  // Rewrites the file in place (same inode) and puts its old modification time back.
  const auto rewriteKeepingTime = [&](const std::string& title) {
    // Has to be read before the write, which sets a new time.
    const fs::file_time_type stamp = fs::last_write_time(file);
    WriteHelp(file, source(title));
    fs::last_write_time(file, stamp);
  };
  WriteHelp(file, source("Alpha"));
  struct Step {
    const char* what;
    std::function<void()> edit;
    const char* shows;  // the topic's title, or null when the file cannot be shown
  };
  // The steps depend on their order, as each edits the file left by the last and changes one mark
  // of a new version. Bravo is written with the same inode, size and time, so Alpha still shows,
  // and only the later time brings Bravo out. Charlie keeps the time but is longer, and Delta12
  // matches Charlie in size and time but has another inode.
  const Step steps[] = {
      {"first read", [] {}, "Alpha"},
      {"same inode, size and time: the decoded copy is kept", [&] { rewriteKeepingTime("Bravo"); },
       "Alpha"},
      {"a new modification time",
       [&] { fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1)); },
       "Bravo"},
      {"a new size", [&] { rewriteKeepingTime("Charlie"); }, "Charlie"},
      {"a new inode",
       [&] {
         // Written beside the old file while that still exists, so the two cannot share an inode.
         // The rename then puts it in place.
         const fs::path next = dataDir / "help" / "edit.new";
         WriteHelp(next, source("Delta12"));
         fs::last_write_time(next, fs::last_write_time(file));
         fs::rename(next, file);
       },
       "Delta12"},
      {"removed", [&] { fs::remove(file); }, nullptr},
      {"written again", [&] { WriteHelp(file, source("Echo")); }, "Echo"},
  };
  const HWND owner = Owner();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.edit();
    // Once the file is removed the call must fail, even though a decoded copy was kept from the
    // step before.
    EXPECT_EQ(WinHelp(owner, "edit.hlp", HELP_CONTEXT, 1), step.shows != nullptr);
    const help::ViewerSnapshot s = help::Inspect();
    EXPECT_EQ(s.title, step.shows != nullptr ? step.shows : "");
    EXPECT_EQ(s.message.empty(), step.shows != nullptr) << s.message;
  }
  fs::remove(file);
}

}  // namespace
}  // namespace test
