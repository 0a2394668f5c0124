// Modal dialogs: results, the owner disabled and restored, the message-filter hook codes of the
// loops, other windows' timers, nesting, and loops that end without EndDialog.
#include "dialog/message_box.h"
#include "fixture.h"

namespace test {
namespace {

using ModalTest = DialogTest;

// Runs modal dialogs through DialogBox and checks the result, the owner's state and the messages
// offered to a message-filter hook. DialogBox returns only when its loop ends, so each test
// prepares both sides first: DialogHandler() for what the dialog does and WhenIdle for what
// happens while the loop waits. The hook tests post two marker messages, one that the hook lets
// pass and one that it claims, and compare the hook's log with what the windows received.
constexpr UINT kProbe = WM_USER + 50;
constexpr UINT kClaimed = WM_USER + 51;

struct Seen {
  int code;
  UINT message;
};
// The hook is a plain function without a context argument, so its log must be reachable from
// outside the fixture.
std::vector<Seen>& HookLog() {
  static std::vector<Seen> log;
  return log;
}

// lParam points to the message on offer. A nonzero return claims it, which keeps the loop from
// dispatching it; everything except kClaimed is let through.
DWORD RecordingHook(int code, WPARAM, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  HookLog().push_back(Seen{code, msg->message});
  return msg->message == kClaimed ? 1 : 0;
}

// Matches code and message together, so a message offered twice or under the wrong code changes
// the count.
int Times(int code, UINT message) {
  return static_cast<int>(std::count_if(HookLog().begin(), HookLog().end(), [&](const Seen& s) {
    return s.code == code && s.message == message;
  }));
}

// Reads the dialog procedure's log and not the hook's, which separates messages delivered from
// those merely offered.
bool ProcSaw(UINT message) {
  return std::any_of(DialogLog().begin(), DialogLog().end(),
                     [&](const Logged& l) { return l.message == message; });
}

int timerTicks = 0;
void CountTick(HWND, UINT, UINT, DWORD) {
  ++timerTicks;
}
// Destroys the window that owns the timer, from within whichever loop dispatches the tick.
void DestroyOwnerTick(HWND hwnd, UINT, UINT, DWORD) {
  DestroyWindow(hwnd);
}

TEST_F(ModalTest, ResultsOfDialogBox) {
  struct Case {
    const char* what;
    LPCSTR name;
    unsigned key;       // pressed once the loop waits; 0: none
    bool endAtInit;     // EndDialog(5) inside WM_INITDIALOG
    bool destroyOnCmd;  // the procedure destroys its window instead of ending it
    int expected;
  };
  // Enter arrives as IDOK and is turned into 7, so the result is seen to be EndDialog's argument
  // and not the button's identifier; Escape passes on IDCANCEL, which is 2. A dialog that is
  // destroyed without a result gives 0, one that could not be created gives -1.
  const Case cases[] = {
      {"EndDialog from a command", MAKEINTRESOURCE(42), VK_RETURN, false, false, 7},
      {"Escape ends with Cancel", MAKEINTRESOURCE(42), VK_ESCAPE, false, false, 2},
      {"EndDialog while initialising", MAKEINTRESOURCE(42), 0, true, false, 5},
      {"destroyed without EndDialog", MAKEINTRESOURCE(42), VK_RETURN, false, true, 0},
      {"missing template", "MISSING", 0, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND owner = Owner();
    DialogHandler() = [&](HWND dlg, UINT m, WPARAM w, LPARAM) -> BOOL {
      if (m == WM_INITDIALOG) {
        if (c.endAtInit) EndDialog(dlg, 5);
        return TRUE;
      }
      if (m != WM_COMMAND) return FALSE;
      if (c.destroyOnCmd) {
        DestroyWindow(dlg);
      } else {
        EndDialog(dlg, w == IDOK ? 7 : static_cast<int>(w));
      }
      return TRUE;
    };
    // Rows without a key queue nothing: their dialog ends before the loop waits or never opens,
    // and an action left over would run in a later case.
    if (c.key != 0) WhenIdle([&] { Press(c.key); });
    EXPECT_EQ(DialogBox(kInstance, c.name, owner, TestDlgProc), c.expected);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(owner, GW_HWNDPREV), 0) << "the owner is on top again";
    EXPECT_EQ(GetActiveWindow(), owner);
    DestroyWindow(owner);
  }
}

TEST_F(ModalTest, OwnerIsDisabledWhileTheDialogRunsAndOtherTimersKeepFiring) {
  HWND owner = Owner();
  timerTicks = 0;
  // The timer belongs to the disabled owner, so its ticks depend on the dialog's loop dispatching
  // messages for other windows.
  SetTimer(owner, 1, 100, CountTick);
  HWND seen = 0;
  WhenIdle([&] {
    seen = GetActiveWindow();
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(seen, GW_OWNER), owner);
    Host().Advance(100);
  });
  // One advance per wait lets the loop deliver each tick before the clock moves again: three
  // advances of 100 at a period of 100 make the 3 ticks expected.
  WhenIdle([&] { Host().Advance(100); });
  WhenIdle([&] { Host().Advance(100); });
  WhenIdle([&] { Press(VK_ESCAPE); });
  DialogHandler() = [](HWND dlg, UINT m, WPARAM w, LPARAM) -> BOOL {
    if (m == WM_COMMAND) EndDialog(dlg, static_cast<int>(w));
    return m == WM_INITDIALOG || m == WM_COMMAND;
  };
  EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(42), owner, TestDlgProc), IDCANCEL);
  EXPECT_NE(seen, owner);
  EXPECT_FALSE(IsWindow(seen)) << "the dialog is destroyed when it ends";
  EXPECT_EQ(timerTicks, 3);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalTest, NestedDialogsDisableAndRestoreEachOwner) {
  HWND owner = Owner();
  HWND outer = 0;
  HWND inner = 0;
  int innerResult = 0;
  DialogHandler() = [&](HWND dlg, UINT m, WPARAM w, LPARAM) -> BOOL {
    // Both dialogs share this handler; the first to initialise is stored as outer, the second as
    // inner.
    if (m == WM_INITDIALOG) {
      (outer == 0 ? outer : inner) = dlg;
      return TRUE;
    }
    if (m != WM_COMMAND) return FALSE;
    if (dlg == outer && w == IDOK) {
      // Runs a second loop inside the outer dialog's command, so innerResult is set only after the
      // inner dialog has ended.
      innerResult = DialogBox(kInstance, MAKEINTRESOURCE(42), outer, TestDlgProc);
    } else {
      EndDialog(dlg, dlg == outer ? 11 : 22);
    }
    return TRUE;
  };
  WhenIdle([&] { Press(VK_RETURN); });
  WhenIdle([&] {
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_EQ(GetActiveWindow(), inner);
    Press(VK_ESCAPE);
  });
  // Back in the outer loop: the inner dialog's end has enabled only its own owner, outer, while
  // the first owner stays disabled until outer ends too.
  WhenIdle([&] {
    EXPECT_EQ(innerResult, 22);
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_EQ(GetActiveWindow(), outer);
    EXPECT_FALSE(IsWindowEnabled(owner));
    Press(VK_ESCAPE);
  });
  EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(42), owner, TestDlgProc), 11);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalTest, DestroyingTheOwnerEndsTheDialog) {
  HWND owner = Owner();
  SetTimer(owner, 1, 50, DestroyOwnerTick);
  WhenIdle([&] { Host().Advance(50); });
  // The tick destroys the owner, the owned dialog goes with it, and the loop ends without
  // EndDialog, hence 0.
  EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(42), owner, TestDlgProc), 0);
  EXPECT_FALSE(IsWindow(owner));
  EXPECT_EQ(GetTopWindow(0), 0) << "the dialog went with its owner";
}

TEST_F(ModalTest, QuitEndsTheLoopAndIsPutBack) {
  HWND owner = Owner();
  WhenIdle([] { PostQuitMessage(3); });
  EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(42), owner, TestDlgProc), 0);
  EXPECT_TRUE(IsWindowEnabled(owner));
  MSG m{};
  // GetMessage returns FALSE for WM_QUIT. Finding it here, with exit code 3, shows that the
  // dialog's loop passed it on, so that a main loop would end as well.
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3);
}

class HookTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The log is static and outlives a test, so entries from an earlier one must go.
    HookLog().clear();
    SetWindowsHook(WH_MSGFILTER, RecordingHook);
  }
  void TearDown() override {
    // The hook has to come off here, or it would go on claiming messages in later tests.
    UnhookWindowsHook(WH_MSGFILTER, RecordingHook);
    DialogTest::TearDown();
  }
};

TEST_F(HookTest, ModalDialogLoopOffersEveryMessageOnceAsDialogBox) {
  HWND owner = Owner();
  DialogHandler() = [](HWND dlg, UINT m, WPARAM w, LPARAM) -> BOOL {
    if (m == WM_COMMAND) EndDialog(dlg, static_cast<int>(w));
    return m == WM_INITDIALOG || m == WM_COMMAND;
  };
  WhenIdle([] {
    HWND dlg = GetActiveWindow();
    PostMessage(dlg, kProbe, 0, 0);
    PostMessage(dlg, kClaimed, 0, 0);
  });
  WhenIdle([this] { Press(VK_ESCAPE); });
  EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(42), owner, TestDlgProc), IDCANCEL);
  // Exactly one: IsDialogMessage offers messages to the hook itself, so a loop that also did so
  // would count 2.
  EXPECT_EQ(Times(MSGF_DIALOGBOX, kProbe), 1);
  EXPECT_EQ(Times(MSGF_DIALOGBOX, WM_KEYDOWN), 1);
  EXPECT_EQ(Times(MSGF_MESSAGEBOX, kProbe), 0);
  EXPECT_TRUE(ProcSaw(kProbe));
  EXPECT_FALSE(ProcSaw(kClaimed)) << "a message the hook claims is not dispatched";
}

TEST_F(HookTest, MainLoopIsDialogMessageOffersMessagesAsDialogBox) {
  HWND dlg = CreateDialog(kInstance, "NAV", 0, TestDlgProc);
  HWND other = Owner();
  PostMessage(dlg, kProbe, 0, 0);
  PostMessage(other, kProbe, 0, 0);
  // Posted to a control, to show that a claimed message does not reach a child window either.
  PostMessage(GetDlgItem(dlg, 301), kClaimed, 0, 0);
  ControlLog().clear();
  PumpDialog(dlg);
  // Every message of the loop is offered, the other window's too.
  EXPECT_EQ(Times(MSGF_DIALOGBOX, kProbe), 2);
  EXPECT_TRUE(ProcSaw(kProbe));
  bool controlGotClaimed = std::any_of(ControlLog().begin(), ControlLog().end(),
                                       [](const Logged& l) { return l.message == kClaimed; });
  EXPECT_FALSE(controlGotClaimed);
}

TEST_F(HookTest, MessageBoxLoopOffersMessagesAsMessageBox) {
  HWND owner = Owner();
  // The box does not exist until MessageBox runs, so it is looked up by class once its loop waits.
  WhenIdle([] { PostMessage(FindWindow(dialog::kMessageBoxClass, nullptr), kProbe, 0, 0); });
  WhenIdle([this] { Press(VK_RETURN); });
  EXPECT_EQ(MessageBox(owner, "Text", "Caption", MB_OK), IDOK);
  EXPECT_EQ(Times(MSGF_MESSAGEBOX, kProbe), 1);
  EXPECT_EQ(Times(MSGF_DIALOGBOX, kProbe), 0);
}

}  // namespace
}  // namespace test
