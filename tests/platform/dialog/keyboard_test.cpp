// The keyboard interface of dialogs through IsDialogMessage, the default push button, and the
// dialog messages of DefDlgProc.
#include "fixture.h"
#include "win/controls.h"

namespace test {
namespace {

// Drives modeless dialogs with queued keys and checks where the focus lands, which commands reach
// the dialog procedure and which messages the controls get. Press and Type only queue input; it
// takes effect when PumpDialog runs the queue through IsDialogMessage. Tests that read the shared
// logs therefore pump until the dialog has settled, clear the log, and only then queue the input
// under test. Other tests send messages straight to the dialog or switch the active window, and
// look at the focus and the button styles.
constexpr unsigned kShift = host::kShift;
constexpr unsigned kAlt = host::kAlt;

class KeyboardTest : public DialogTest {
 protected:
  // Shows the dialog and empties the queue, so that messages from its opening are not mixed with
  // the test's input. The check is EXPECT because ASSERT cannot be used in a function that returns
  // a value.
  HWND Open(const char* name) {
    HWND dlg = CreateDialog(kInstance, name, 0, TestDlgProc);
    EXPECT_NE(dlg, 0);
    ShowWindow(dlg, SW_SHOW);
    PumpDialog(dlg);
    return dlg;
  }
  // The low four bits of a button's style hold its type; the mask drops the window style flags, so
  // the result compares directly with a BS_ constant.
  DWORD ButtonType(HWND dlg, int id) {
    return static_cast<DWORD>(GetWindowLong(GetDlgItem(dlg, id), GWL_STYLE)) & 0x0F;
  }
};

TEST_F(KeyboardTest, NavigationAndCommandsFromKeys) {
  struct Case {
    const char* what;
    const char* dialog;
    int from;
    unsigned vk;  // 0: type text instead
    unsigned mods;
    const char* text;
    int focus;
    std::vector<WPARAM> commands;
  };
  // In "NAV", 301 is an edit, 302 a push button, 310, 311 and 313 automatic radio buttons of one
  // group, and 320 a control that wants every key. An empty command list means that the key must
  // produce no command.
  const Case cases[] = {
      {"Tab to the next tab stop", "NAV", 301, VK_TAB, 0, nullptr, 302, {}},
      {"Tab into the next group", "NAV", IDCANCEL, VK_TAB, 0, nullptr, 310, {}},
      {"Tab wraps to the first tab stop", "NODEFAULT", 200, VK_TAB, 0, nullptr, 301, {}},
      {"Shift+Tab wraps back", "NAV", 301, VK_TAB, kShift, nullptr, 320, {}},
      {"Down within a group clicks an automatic radio button",
       "NAV",
       310,
       VK_DOWN,
       0,
       nullptr,
       311,
       {311}},
      {"Down skips a disabled control", "NAV", 311, VK_DOWN, 0, nullptr, 313, {313}},
      {"Down wraps within the group", "NAV", 313, VK_DOWN, 0, nullptr, 310, {310}},
      {"Up wraps back within the group", "NAV", 310, VK_UP, 0, nullptr, 313, {313}},
      {"Right among push buttons", "NAV", 302, VK_RIGHT, 0, nullptr, IDOK, {}},
      {"Left in an edit stays in the edit", "NAV", 301, VK_LEFT, 0, nullptr, 301, {}},
      {"Enter chooses the default button", "NAV", 301, VK_RETURN, 0, nullptr, 301, {IDOK}},
      {"Enter on a push button chooses it", "NAV", 302, VK_RETURN, 0, nullptr, 302, {302}},
      {"Enter is left to a control that wants it", "NAV", 320, VK_RETURN, 0, nullptr, 320, {}},
      {"Escape is Cancel", "NAV", 301, VK_ESCAPE, 0, nullptr, 301, {IDCANCEL}},
      {"Escape is left to a control that wants every key",
       "NAV",
       320,
       VK_ESCAPE,
       0,
       nullptr,
       320,
       {}},
      {"Alt+mnemonic of a push button presses it", "NAV", 301, 'A', kAlt, nullptr, 301, {302}},
      {"Alt+mnemonic of a label goes to the control after it",
       "NAV",
       302,
       'N',
       kAlt,
       nullptr,
       301,
       {}},
      {"Alt+mnemonic of a radio button focuses and clicks it",
       "NAV",
       301,
       'F',
       kAlt,
       nullptr,
       310,
       {310}},
      {"a letter is a mnemonic where characters are not wanted",
       "NAV",
       IDOK,
       0,
       0,
       "a",
       IDOK,
       {302}},
      {"a letter is text in an edit", "NAV", 301, 0, 0, "a", 301, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens its own dialog, so a radio button checked or a focus moved by one row cannot
    // affect the next.
    HWND dlg = Open(c.dialog);
    SetFocus(GetDlgItem(dlg, c.from));
    PumpDialog(dlg);
    DialogLog().clear();
    ControlLog().clear();
    if (c.vk != 0) {
      Press(c.vk, c.mods);
    } else {
      Type(c.text);
    }
    PumpDialog(dlg);
    EXPECT_EQ(FocusId(), c.focus);
    // The whole list is compared, so a second click or a stray command fails the case just as a
    // missing one does.
    EXPECT_EQ(Commands(), c.commands);
    DestroyWindow(dlg);
  }
}

TEST_F(KeyboardTest, KeysAControlWantsReachIt) {
  HWND dlg = Open("NAV");
  HWND wantAll = GetDlgItem(dlg, 320);
  HWND edit = GetDlgItem(dlg, 301);
  SetFocus(wantAll);
  PumpDialog(dlg);
  ControlLog().clear();
  Press(VK_RETURN);
  Press(VK_TAB);
  PumpDialog(dlg);
  std::vector<WPARAM> keys;
  for (const Logged& l : ControlLog()) {
    // Press queues a release too, and other messages arrive with it; only the key presses count
    // here, and their order is checked.
    if (l.hwnd == wantAll && l.message == WM_KEYDOWN) keys.push_back(l.wParam);
  }
  EXPECT_EQ(keys, (std::vector<WPARAM>{VK_RETURN, VK_TAB}));
  // In an edit, typed letters must arrive as text and not be taken as mnemonics.
  SetFocus(edit);
  Type("xy");
  PumpDialog(dlg);
  char text[8];
  GetWindowText(edit, text, sizeof text);
  EXPECT_STREQ(text, "xy");
}

TEST_F(KeyboardTest, EnterWithoutADefaultButtonIsOk) {
  HWND dlg = Open("NODEFAULT");
  // Zero means no default: with one, the high word would hold DC_HASDEFID. Enter must still
  // produce IDOK.
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), 0);
  SetFocus(GetDlgItem(dlg, 301));
  PumpDialog(dlg);
  DialogLog().clear();
  Press(VK_RETURN);
  PumpDialog(dlg);
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDOK}));
}

TEST_F(KeyboardTest, TheDefaultLookFollowsTheFocusAmongPushButtons) {
  HWND dlg = Open("NAV");
  SetFocus(GetDlgItem(dlg, 301));
  PumpDialog(dlg);
  struct Step {
    int focusAfterTab;
    int defaultLook;  // the one push button drawn as the default
  };
  // The steps build on each other: Tab goes from 301 to 302, OK, Cancel and then 310. A focused
  // push button takes the default look; 310 is a radio button, so there the look falls back to OK,
  // the dialog's own default.
  const Step steps[] = {{302, 302}, {IDOK, IDOK}, {IDCANCEL, IDCANCEL}, {310, IDOK}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.focusAfterTab);
    Press(VK_TAB);
    PumpDialog(dlg);
    // Fatal, because each later step starts from the focus this one leaves.
    ASSERT_EQ(FocusId(), s.focusAfterTab);
    for (int id : {302, IDOK, IDCANCEL}) {
      // All three buttons are checked, so the button that had the look before must also have lost
      // it.
      EXPECT_EQ(ButtonType(dlg, id), id == s.defaultLook ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)
          << "button " << id;
    }
  }
  // The dialog's own default stays OK throughout.
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
}

TEST_F(KeyboardTest, OwnerDrawnButtonsKeepTheirStyle) {
  HWND dlg = Open("NODEFAULT");
  HWND play = GetDlgItem(dlg, 200);
  SetFocus(GetDlgItem(dlg, 302));
  PumpDialog(dlg);
  ControlLog().clear();
  Press(VK_TAB);
  PumpDialog(dlg);
  ASSERT_EQ(GetFocus(), play);
  // The owner-draw type sits in the same style bits as the default look, so a BM_SETSTYLE sent for
  // that look would replace it and end the owner drawing.
  for (const Logged& l : ControlLog()) EXPECT_FALSE(l.hwnd == play && l.message == BM_SETSTYLE);
  EXPECT_EQ(ButtonType(dlg, 200), static_cast<DWORD>(BS_OWNERDRAW));
}

TEST_F(KeyboardTest, TabbingIntoAnEditSelectsItsText) {
  HWND dlg = Open("NAV");
  SetFocus(GetDlgItem(dlg, 302));
  PumpDialog(dlg);
  ControlLog().clear();
  Press(VK_TAB, kShift);
  PumpDialog(dlg);
  HWND edit = GetDlgItem(dlg, 301);
  ASSERT_EQ(GetFocus(), edit);
  // lParam carries the range, start in the low word and end in the high word: 0 to 0xFFFF covers
  // the whole text.
  bool selected = std::any_of(ControlLog().begin(), ControlLog().end(), [&](const Logged& l) {
    return l.hwnd == edit && l.message == EM_SETSEL && l.lParam == MAKELPARAM(0, 0xFFFF);
  });
  EXPECT_TRUE(selected);
}

TEST_F(KeyboardTest, IsDialogMessageTakesOnlyTheDialogsMessages) {
  HWND dlg = Open("NAV");
  HWND other = Owner();
  // Built by hand and never queued, since the target window is what decides.
  MSG forOther{other, WM_USER, 0, 0, 0, {0, 0}};
  MSG forControl{GetDlgItem(dlg, 301), WM_USER, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessage(dlg, &forOther));
  // A child's message belongs to the dialog even when it has no keyboard meaning. TRUE tells the
  // caller that it has been processed and must not be dispatched again.
  EXPECT_TRUE(IsDialogMessage(dlg, &forControl));
  EXPECT_FALSE(IsDialogMessage(0, &forControl));
  EXPECT_FALSE(IsDialogMessage(dlg, nullptr));
}

TEST_F(KeyboardTest, DefDlgProcMessages) {
  HWND dlg = Open("NAV");
  // The close box asks for Cancel.
  DialogLog().clear();
  SendMessage(dlg, WM_CLOSE, 0, 0);
  // Lets a posted command arrive before the log is read.
  PumpDialog(dlg);
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDCANCEL}));
  // Closing only asks: this test sets no handler that would end the dialog, so it stays.
  EXPECT_TRUE(IsWindow(dlg));

  // WM_NEXTDLGCTL: next, previous, and a given control.
  SetFocus(GetDlgItem(dlg, 301));
  SendMessage(dlg, WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(FocusId(), 302);
  SendMessage(dlg, WM_NEXTDLGCTL, 1, 0);
  EXPECT_EQ(FocusId(), 301);
  // With lParam TRUE, wParam is a window handle and not a direction.
  SendMessage(dlg, WM_NEXTDLGCTL, GetDlgItem(dlg, 320), TRUE);
  EXPECT_EQ(FocusId(), 320);

  // DM_SETDEFID moves the default, and its look when the focus is not on a push button.
  SendMessage(dlg, DM_SETDEFID, 302, 0);
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(302, DC_HASDEFID));
  // The focus is still on 320, which is not a push button, so the look moves at once: 302 gains it
  // and OK loses it.
  EXPECT_EQ(ButtonType(dlg, 302), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(ButtonType(dlg, IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
  DialogLog().clear();
  SetFocus(GetDlgItem(dlg, 301));
  Press(VK_RETURN);
  PumpDialog(dlg);
  // Enter in the edit follows the new default; before the change it would have given IDOK.
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{302}));
}

// Losing activation makes the dialog remember its focused control, and regaining it puts the focus
// back there, provided the control can still take it.
TEST_F(KeyboardTest, ActivationGivesTheFocusBackToTheLastControl) {
  HWND dlg = Open("NAV");
  HWND other = Owner();
  SetFocus(GetDlgItem(dlg, 313));
  PumpDialog(dlg);
  SetActiveWindow(other);
  EXPECT_NE(FocusId(), 313);
  SetActiveWindow(dlg);
  EXPECT_EQ(FocusId(), 313);
  // A control that has become disabled meanwhile hands over to the first tab stop.
  SetActiveWindow(other);
  EnableWindow(GetDlgItem(dlg, 313), FALSE);
  SetActiveWindow(dlg);
  EXPECT_EQ(FocusId(), 301);
}

}  // namespace
}  // namespace test
