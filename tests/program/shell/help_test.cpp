// Help: FILTERFUNC's routing of F1, the main window's topics, and the help window closed with the
// main window.
#include "core/player_state.h"
#include "discdb/dialog_flags.h"
#include "shell/help_requests.h"
#include "shell/startup.h"
#include "shell/window_proc.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using ShellHelpTest = ShellTest;

// Which of the windows got a help request posted; 0 when none did.
HWND HelpRequestTarget(const std::vector<HWND>& windows) {
  // Stays 0 until a window's queue yields a kHelpRequest. A second request, in the same queue or
  // another, finds it already set and fails the zero check below.
  HWND target = 0;
  for (HWND w : windows) {
    MSG m;
    // Passing the same value as both filter ends picks out this one message. PM_REMOVE empties the
    // queue of it, so the next case starts with no request left over.
    while (PeekMessage(&m, w, kHelpRequest, kHelpRequest, PM_REMOVE)) {
      EXPECT_EQ(target, 0) << "more than one request";
      EXPECT_EQ(m.wParam, 0u);
      EXPECT_EQ(m.lParam, 0);
      target = w;
    }
  }
  return target;
}

int nextHookCalls = 0;
// Stands in for the next filter in the chain. It returns 1 while the test expects 0 from
// FILTERFUNC, so a result passed straight through would show.
DWORD CountingHook(int, WPARAM, LPARAM) {
  ++nextHookCalls;
  return 1;
}

TEST_F(ShellHelpTest, FilterRoutesF1ToTheInnermostWindow) {
  auto make = [] { return CreateWindow("static", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr); };
  HWND title = make(), program = make(), mainDialog = make(), mini = make(), other = make();
  PlayerState.titleDialog = title;
  PlayerState.programDialog = program;
  PlayerState.mainDialog = mainDialog;
  PlayerState.miniWindow = mini;

  // Rows with expected 0 must post nothing. The first row has both dialogs open and expects the
  // title dialog, so title beats program. The second has miniMode 1 and still expects the program
  // dialog, so a dialog beats the main window.
  struct Case {
    const char* name;
    int code;
    UINT message;
    WPARAM key;
    int titleOpen, programOpen, miniMode;
    HWND expected;
  } const cases[] = {
      {"both dialogs open", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, 1, 1, 0, title},
      {"program dialog", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, 0, 1, 1, program},
      {"title dialog alone", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, 1, 0, 0, title},
      {"standard window", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, 0, 0, 0, mainDialog},
      {"mini window", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, 0, 0, 1, mini},
      {"menu loop", MSGF_MENU, WM_KEYDOWN, VK_F1, 0, 0, 0, 0},
      {"message box", MSGF_MESSAGEBOX, WM_KEYDOWN, VK_F1, 0, 0, 0, 0},
      {"key up", MSGF_DIALOGBOX, WM_KEYUP, VK_F1, 0, 0, 0, 0},
      {"other key", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F2, 0, 0, 0, 0},
      {"Alt+F1", MSGF_DIALOGBOX, WM_SYSKEYDOWN, VK_F1, 0, 0, 0, 0},
  };
  // The hook is both stored in hookHandle and installed, so that the event FILTERFUNC passes on
  // ends in the counter. The count must be 1 for each row, whether or not F1 was handled.
  hookHandle = CountingHook;
  SetWindowsHook(WH_MSGFILTER, CountingHook);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    titleDialogOpen = static_cast<std::int16_t>(c.titleOpen);
    programDialogOpen = static_cast<std::int16_t>(c.programOpen);
    PlayerState.miniMode = static_cast<std::int16_t>(c.miniMode);
    // The message is addressed to a window that no state field names. It is searched too, so a
    // request sent to the message's own window instead of the one chosen by the state would be
    // found.
    MSG msg{other, c.message, c.key, 0, 0, {}};
    nextHookCalls = 0;
    EXPECT_EQ(FILTERFUNC(c.code, 0, reinterpret_cast<LPARAM>(&msg)), 0u);
    EXPECT_EQ(nextHookCalls, 1);
    EXPECT_EQ(HelpRequestTarget({title, program, mainDialog, mini, other}), c.expected);
  }
  UnhookWindowsHook(WH_MSGFILTER, CountingHook);
  for (HWND w : {title, program, mainDialog, mini, other}) DestroyWindow(w);
  // Clears the handles of the windows just destroyed before TearDown looks at mainDialog and
  // miniWindow.
  PlayerState = PlayerStateFields{};
}

TEST_F(ShellHelpTest, MainWindowTopicsAndQuit) {
  // Each call reads owner, file, command, data. Command 1 is HELP_CONTEXT and 2 is HELP_QUIT, so
  // "1 2" opens topic 2 for the standard window and "1 6" opens topic 6 for the mini window.
  struct Case {
    int mini;
    UINT message;
    WPARAM wParam;
    const char* call;  // null: no help call
  } const cases[] = {
      {0, kHelpRequest, 0, "window spindex.hlp 1 2"},
      {1, kHelpRequest, 0, "window spindex.hlp 1 6"},
      {0, WM_KEYDOWN, VK_F1, "window spindex.hlp 1 2"},
      {1, WM_KEYDOWN, VK_F1, "window spindex.hlp 1 6"},
      {1, WM_SYSKEYDOWN, VK_F1, "window spindex.hlp 1 6"},
      {1, WM_KEYDOWN, VK_F2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PlayerState.miniMode = static_cast<std::int16_t>(c.mini);
    HWND window = c.mini == 1 ? CreateMiniWindow() : CreateStandardWindow();
    // Drops whatever creating the window recorded, so the comparison sees the effect of this one
    // message.
    helpCalls_.clear();
    SendMessage(window, c.message, c.wParam, 0);
    EXPECT_EQ(helpCalls_,
              c.call != nullptr ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    helpCalls_.clear();
    DestroyWindow(window);
    // Closing the main window must send exactly one quit call, even in the VK_F2 row, where no
    // topic was opened.
    EXPECT_EQ(helpCalls_, std::vector<std::string>{"window spindex.hlp 2 0"});
    Pump();
    PlayerState.mainDialog = PlayerState.miniWindow = 0;
  }
}

}  // namespace
}  // namespace shelltest
