/*
 * Exercises the single-line edit control through messages, typed keys and the mouse, and checks
 * its text, selection and notifications. Offsets and limits count UTF-8 bytes, yet the caret,
 * selection and cuts must fall between whole characters. Tests create a control with the notes
 * already cleared, act on it, and read the text back or count the codes the parent received. Keys
 * reach the control that has the focus, so tests that type set it first, while tests that only
 * send messages do without it.
 */
#include "fixture.h"

namespace test {
namespace {

class EditTest : public ControlTest {
 protected:
  // A style passed in replaces both defaults, so a caller that still wants a border or automatic
  // scrolling has to name it again. Notes from creation are cleared before the handle is returned.
  HWND Edit(const char* text = "", DWORD style = ES_AUTOHSCROLL | WS_BORDER) {
    HWND e = Make("edit", text, style, RECT{10, 10, 210, 30});
    ClearNotes();
    return e;
  }
  // The result packs the start in the low word and the end in the high word, both as byte offsets.
  static std::pair<int, int> Sel(HWND e) {
    LRESULT r = SendMessage(e, EM_GETSEL, 0, 0);
    return {LOWORD(r), HIWORD(r)};
  }
  // Both ends travel in lParam as 16-bit words. An end of -1 becomes 0xFFFF and selects up to the
  // end of the text.
  static void SetSel(HWND e, int start, int end) {
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(start, end));
  }
  static void Replace(HWND e, const char* text) {
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
  }
  int Count(WORD code) const {
    int n = 0;
    for (WORD c : Codes()) n += c == code ? 1 : 0;
    return n;
  }
};

TEST_F(EditTest, ModifiedFlagCountsOnlyEditsSinceTheLastCheck) {
  HWND e = Edit();
  // Setting the text sends the same two notifications as typing, but must leave the modified flag
  // alone.
  SetWindowText(e, "abc");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
  EXPECT_EQ(Codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  SetFocus(e);
  // With everything selected, the typed letter replaces "abc" instead of being added to it.
  SetSel(e, 0, -1);
  ClearNotes();
  Type("x");
  EXPECT_EQ(WindowText(e), "x");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
  EXPECT_EQ(Codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  SendMessage(e, EM_SETMODIFY, FALSE, 0);
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
  // Setting the text as a whole is not an edit, even while it notifies.
  SetWindowText(e, "again");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);
  Key(VK_BACK);
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), FALSE);  // caret at 0: nothing to delete
  // Setting the text put the caret at 0, so it must move to the end before Backspace has a letter
  // to remove.
  Key(VK_END);
  Key(VK_BACK);
  EXPECT_EQ(WindowText(e), "agai");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), TRUE);
}

TEST_F(EditTest, FocusNotifications) {
  HWND e = Edit();
  HWND other = Make("edit", "", 0, RECT{10, 40, 210, 60}, 101);
  SetFocus(e);
  SetFocus(other);
  // No pump comes first: the focus notes are expected to be recorded by the time SetFocus returns.
  std::vector<Note> n = Notes(WM_COMMAND);
  ASSERT_GE(n.size(), 3u);
  EXPECT_EQ(n[0].code, EN_SETFOCUS);
  EXPECT_EQ(n[0].control, e);
  EXPECT_EQ(n[1].code, EN_KILLFOCUS);
  EXPECT_EQ(n[1].control, e);
  EXPECT_EQ(n[2].code, EN_SETFOCUS);
  EXPECT_EQ(n[2].control, other);
  EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditTest, LimitRefusesTypingBeyondIt) {
  HWND e = Edit();
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  SetFocus(e);
  ClearNotes();
  Type("abcdefg");
  EXPECT_EQ(WindowText(e), "abcde");
  // Each letter is handled by itself: five of the seven are accepted and notify a change, and the
  // last two each report the limit.
  EXPECT_EQ(Count(EN_MAXTEXT), 2);
  EXPECT_EQ(Count(EN_CHANGE), 5);
  // Replacing a selection makes room.
  SetSel(e, 1, 3);
  Type("X");
  EXPECT_EQ(WindowText(e), "aXde");
}

TEST_F(EditTest, UnicodeIsCutOnlyBetweenSequences) {
  struct Case {
    const char* name;
    int limit;
    const char* start;
    int selStart, selEnd;
    const char* insert;
    const char* expected;
    bool full;
  };
  // "é" is two bytes, "€" three.
  const Case cases[] = {
      {"fits", 10, "", 0, 0, "aé€", "aé€", false},
      {"euro does not fit in one byte", 4, "", 0, 0, "aé€", "aé", true},
      {"e-acute does not fit in one byte", 3, "ab", 2, 2, "é", "ab", true},
      {"replacing frees the bytes", 3, "abc", 0, 2, "é", "éc", false},
      {"limit counts bytes", 6, "€", 3, 3, "€€", "€€", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND e = Edit(c.start);
    // The room is the limit less the bytes that stay after the selection is removed. With limit 3
    // and "ab" selected in "abc", one byte stays and the two-byte "é" fits exactly; with limit 4
    // and no text, "aé" uses three bytes and the three-byte "€" is left out.
    SendMessage(e, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
    SetSel(e, c.selStart, c.selEnd);
    ClearNotes();
    Replace(e, c.insert);
    EXPECT_EQ(WindowText(e), c.expected);
    // A cut insertion reports the limit once, even when part of it was accepted.
    EXPECT_EQ(Count(EN_MAXTEXT), c.full ? 1 : 0);
    DestroyWindow(e);
  }
}

TEST_F(EditTest, CaretAndSelectionMoveByWholeSequences) {
  HWND e = Edit("aé€b");  // bytes: a 0, é 1-2, € 3-5, b 6
  SetFocus(e);
  SetSel(e, 0, 0);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  // Two steps cross one byte and then two, so the caret is at 3.
  EXPECT_EQ(Sel(e), std::make_pair(3, 3));
  Key(VK_RIGHT, host::kShift);
  EXPECT_EQ(Sel(e), std::make_pair(3, 6));
  Key(VK_LEFT);  // collapses to the left end
  EXPECT_EQ(Sel(e), std::make_pair(3, 3));
  Key(VK_BACK);
  EXPECT_EQ(WindowText(e), "a€b");
  Key(VK_DELETE);
  EXPECT_EQ(WindowText(e), "ab");
  // Positions inside a sequence snap back to its start.
  SetWindowText(e, "aé€b");
  SetSel(e, 2, 5);
  // Offset 2 is inside "é" and snaps to 1; offset 5 is inside "€" and snaps to 3.
  EXPECT_EQ(Sel(e), std::make_pair(1, 3));
  SetSel(e, 0, -1);
  EXPECT_EQ(Sel(e), std::make_pair(0, 7));
  Key(VK_HOME, host::kShift);
  // The selection's fixed end is at 0, so moving the caret there leaves it empty.
  EXPECT_EQ(Sel(e), std::make_pair(0, 0));
}

TEST_F(EditTest, PasteKeepsOnlyTheFirstLine) {
  struct Case {
    const char* clip;
    const char* expected;
  };
  const Case cases[] = {
      {"one\ntwo", "[one]"},
      {"one\r\ntwo", "[one]"},
      {"\nsecond", "[]"},
      {"plain", "[plain]"},
  };
  for (const Case& c : cases) {
    HWND source = Edit(c.clip);
    SetSel(source, 0, -1);
    SendMessage(source, WM_COPY, 0, 0);
    HWND e = Edit("[]");
    // The caret sits between the brackets, so the result shows both what was inserted and that the
    // text around it survived.
    SetSel(e, 1, 1);
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(WindowText(e), c.expected) << c.clip;
    DestroyWindow(source);
    DestroyWindow(e);
  }
}

TEST_F(EditTest, ClipboardKeys) {
  HWND e = Edit("abcd");
  SetFocus(e);
  SetSel(e, 1, 3);
  Key('X', host::kCtrl);
  // Cuts "bc", which the paste after End then appends to "ad".
  EXPECT_EQ(WindowText(e), "ad");
  Key(VK_END);
  Key('V', host::kCtrl);
  EXPECT_EQ(WindowText(e), "adbc");
  Key(VK_HOME);
  Key(VK_RIGHT, host::kShift);
  Key('C', host::kCtrl);
  Key(VK_END);
  Key('V', host::kCtrl);
  EXPECT_EQ(WindowText(e), "adbca");
  // Ctrl letters are not typed as text.
  Key('A', host::kCtrl);
  // Had the letter been typed, it would have replaced the selection, so the unchanged text proves
  // it was not.
  EXPECT_EQ(Sel(e), std::make_pair(0, 5));
  EXPECT_EQ(WindowText(e), "adbca");
}

TEST_F(EditTest, ReadOnlyCopiesButDoesNotChange) {
  HWND e = Edit("fixed", ES_READONLY | WS_BORDER);
  SetFocus(e);
  SetSel(e, 0, -1);
  Type("x");
  Key('X', host::kCtrl);
  EXPECT_EQ(WindowText(e), "fixed");
  // Pasting into a writable control shows that the refused cut still put the text on the
  // clipboard.
  HWND other = Edit("");
  SendMessage(other, WM_PASTE, 0, 0);
  EXPECT_EQ(WindowText(other), "fixed");
}

TEST_F(EditTest, MouseSelects) {
  HWND e = Edit("hello world");
  Click(200, 20);  // past the text: the caret goes to the end
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(Sel(e), std::make_pair(11, 11));
  // x = 11 is at the left edge of the text, so the drag starts from offset 0.
  Down(11, 20);
  Move(100, 20);
  Move(205, 20);
  Up(205, 20);
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(0, 11));
  Click(50, 20);
  std::pair<int, int> mid = Sel(e);
  // The exact offset depends on the font's widths, so the test just requires a caret strictly
  // inside the text.
  EXPECT_GT(mid.first, 0);
  EXPECT_LT(mid.first, 11);
  EXPECT_EQ(mid.first, mid.second);
}

TEST_F(EditTest, WithoutAutoScrollTextStopsAtTheEdge) {
  HWND narrow = Make("edit", "", WS_BORDER, RECT{10, 10, 40, 30});
  SetFocus(narrow);
  const std::string wide(20, 'W');
  Type(wide);
  std::string t = WindowText(narrow);
  // How many letters fit in 30 pixels depends on the font, hence bounds instead of a count.
  EXPECT_GT(t.size(), 0u);
  EXPECT_LT(t.size(), wide.size());
  EXPECT_EQ(t, wide.substr(0, t.size()));
}

TEST_F(EditTest, MultiLineIsRefused) {
  // Calls CreateWindow directly because the creation itself has to fail and return 0.
  EXPECT_EQ(
      CreateWindow("edit", "", WS_CHILD | ES_MULTILINE, 0, 0, 50, 50, Parent(), 0, 1, nullptr), 0);
}

}  // namespace
}  // namespace test
