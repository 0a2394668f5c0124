// WNDPROC: which default processing a message gets, the system commands of the mini window, and
// what a main window makes and gives back.
#include "shell/window_proc.h"
#include "caption/small_caption.h"
#include "core/cd_device.h"
#include "core/device_poll.h"
#include "core/player_state.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using WindowProcTest = ShellTest;

// The hit-test answer at the middle of the mini window's small caption.
LRESULT HitSmallCaption(HWND window) {
  RECT caption;
  EXPECT_TRUE(GetCaptionRect(window, &caption));
  const int x = (caption.left + caption.right) / 2;
  const int y = (caption.top + caption.bottom) / 2;
  // Calls the procedure directly, so the answer is that of WNDPROC for the flags set at this
  // moment. The hit-test message takes screen coordinates.
  return WNDPROC(window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

TEST_F(WindowProcTest, DefaultProcessingFollowsTheWindowBeingServed) {
  PlayerState.miniMode = 1;
  HWND window = CreateMiniWindow();
  ASSERT_NE(window, 0);
  // The small caption answers when exactly one flag is set. With miniMode 0 and a switch pending,
  // the mode has already changed but the mini window is still the one being served; with 1 and
  // pending it is the outgoing standard window.
  struct Case {
    int miniMode, pending;
    bool smallCaption;
  } const cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}, {1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.miniMode << " " << c.pending);
    // The same mini window serves all four rows, so a different answer can come from the two flags
    // alone.
    PlayerState.miniMode = static_cast<std::int16_t>(c.miniMode);
    PlayerState.modeSwitchPending = static_cast<std::int16_t>(c.pending);
    EXPECT_EQ(HitSmallCaption(window) == HTCAPTION, c.smallCaption);
  }
}

TEST_F(WindowProcTest, MiniSystemCommands) {
  PlayerState.miniMode = 1;
  PlayerState.miniOnTop = 1;
  HWND window = CreateMiniWindow();
  HMENU system = GetSystemMenu(window, FALSE);
  // miniOnTop starts at 1, so the command turns it off, and the check mark in the system menu has
  // to follow.
  SendMessage(window, WM_SYSCOMMAND, IDM_ON_TOP, 0);
  EXPECT_EQ(PlayerState.miniOnTop, 0);
  EXPECT_EQ(GetMenuState(system, IDM_ON_TOP, MF_BYCOMMAND) & MF_CHECKED, 0u);

  // The player's own items work from the platform's system menu too.
  PlayerState.continuousPlay = 0;
  SendMessage(window, WM_SYSCOMMAND, IDM_CONTINUOUS, 0);
  EXPECT_EQ(PlayerState.continuousPlay, 1);
  SendMessage(window, WM_SYSCOMMAND, IDM_SHUFFLE, 0);
  EXPECT_EQ(PlayerState.shuffle, 1);
  PlayerState.discReady = 1;  // the Program dialog needs a disc to edit
  SendMessage(window, WM_SYSCOMMAND, IDM_PROGRAM, 0);
  PlayerState.discReady = 0;
  EXPECT_EQ(dialogsOpened, std::vector<std::string>{"PROGRAM"});

  // The window is destroyed before SendMessage returns. The mode is already 0 while
  // modeSwitchPending stays 1, which is the second row of the hit-test table above.
  SendMessage(window, WM_SYSCOMMAND, IDM_STANDARD, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(PlayerState.miniMode, 0);
  EXPECT_EQ(PlayerState.modeSwitchPending, 1);
}

TEST_F(WindowProcTest, StandardWindowIgnoresTheMiniSwitch) {
  PlayerState.miniMode = 0;
  HWND window = CreateStandardWindow();
  // The same command in the standard window must leave the window and both mode flags alone, or it
  // would close the window for a switch to the mode it is already in.
  SendMessage(window, WM_SYSCOMMAND, IDM_STANDARD, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(PlayerState.modeSwitchPending, 0);
  EXPECT_EQ(PlayerState.miniMode, 0);
}

TEST_F(WindowProcTest, MiniSystemMenuItems) {
  for (int withConfigure : {1, 0}) {
    SCOPED_TRACE(withConfigure);
    PlayerState = PlayerStateFields{};
    PlayerState.miniMode = 1;
    PlayerState.continuousPlay = 1;
    PlayerState.shuffle = 0;
    PlayerState.miniOnTop = 1;
    // Without string 20 the menu ends with "&Always on Top".
    if (withConfigure == 0) appInstance = 2;
    HWND window = CreateMiniWindow();
    // Put back straight after creation and ahead of the ASSERT, so that a failed creation cannot
    // leave the wrong instance behind.
    appInstance = 1;
    ASSERT_NE(window, 0);
    HMENU system = GetSystemMenu(window, FALSE);
    const int count = GetMenuItemCount(system);
    std::vector<UINT> ids;
    // GetMenuItemID gives 0 for a separator, which is what the zeros in the expected list stand
    // for.
    for (int i = 0; i < count; ++i) ids.push_back(GetMenuItemID(system, i));
    std::vector<UINT> expected = {0, IDM_PROGRAM,  IDM_CONTINUOUS, IDM_SHUFFLE,
                                  0, IDM_STANDARD, IDM_ON_TOP};
    if (withConfigure == 1) expected.insert(expected.end(), {0, IDM_CONFIGURE});
    // Guards the subtraction below, which would otherwise reach before the start of ids.
    ASSERT_GE(ids.size(), expected.size());
    // Compares just the tail, since the platform's own items come first: the last 9 entries with
    // the configure item, the last 7 without it.
    EXPECT_EQ(std::vector<UINT>(ids.end() - expected.size(), ids.end()), expected);
    EXPECT_EQ(GetMenuState(system, IDM_CONTINUOUS, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(system, IDM_SHUFFLE, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(GetMenuState(system, IDM_ON_TOP, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_TRUE(host_->Windows().at(window).topmost);
    EXPECT_NE(GetDlgItem(window, IDC_MINI_PLAY), 0);
    DestroyWindow(window);
    Pump();
  }
}

// Sends a click at point (client coordinates) to the window procedure and tells whether a menu
// window came up; the menu is dismissed by a click far from it.
bool ClickOpensMenu(host::HeadlessHost& host, HWND window, POINT point) {
  const std::size_t before = host.Windows().size();
  bool shown = false;
  // Runs when the program waits for input, so it is reached from inside the menu's own loop. The
  // extra window is noted before the click at 630,470 dismisses the menu; shown then stays true.
  // Without that click the call below would not return.
  host.SetIdleHandler([&](std::uint32_t) {
    if (host.Windows().size() > before) shown = true;
    host.MouseDown(630, 470);
    host.MouseUp(630, 470);
    return true;
  });
  WNDPROC(window, WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
  host.SetIdleHandler(nullptr);
  return shown;
}

TEST_F(WindowProcTest, ClicksOnTheDisplayOpenTheTrackMenu) {
  // Track lengths are in CD frames, 75 to the second: one track of 30 seconds and one of 40.
  drive_->Insert({75 * 30, 75 * 40});
  OpenCdDevice();
  PlayerState.miniMode = 1;
  HWND window = CreateMiniWindow();
  // The poll finds the disc and sets discReady, without which a click on the display opens no
  // menu, as the last check shows.
  PollDevice(window);
  ASSERT_EQ(PlayerState.discReady, 1);
  EXPECT_TRUE(ClickOpensMenu(*host_, window, POINT{60, 25}));  // the two text lines
  EXPECT_FALSE(ClickOpensMenu(*host_, window, POINT{60, 5}));  // the button row
  DestroyWindow(window);
  Pump();

  PlayerState.miniMode = 0;
  window = CreateStandardWindow();
  RECT frame;
  GetWindowRect(GetDlgItem(window, IDC_TIMEBOX), &frame);
  POINT inside{frame.left + 3, frame.top + 3};
  // GetWindowRect gives screen coordinates but the click is sent in client ones.
  ScreenToClient(window, &inside);
  EXPECT_TRUE(ClickOpensMenu(*host_, window, inside));
  EXPECT_FALSE(ClickOpensMenu(*host_, window, POINT{frame.right - frame.left + 40, 3}));
  PlayerState.discReady = 0;
  EXPECT_FALSE(ClickOpensMenu(*host_, window, inside));
}

TEST_F(WindowProcTest, BrushesAndTimerLiveWithTheWindow) {
  PlayerState.miniMode = 0;
  HWND window = CreateStandardWindow();
  EXPECT_NE(blackBrush, 0);
  EXPECT_NE(faceBrush, 0);
  EXPECT_EQ(GetDlgItem(window, IDC_MINI_PLAY), 0);
  // Copied because destroying the window sets blackBrush to 0. With the copy, DeleteObject can
  // show that the brush was really deleted and not merely forgotten.
  const HBRUSH black = blackBrush;
  // A timer is started by hand so that the KillTimer check below has something to miss: FALSE
  // means it ended with the window.
  timerId = SetTimer(window, 1, 1000, nullptr);
  DestroyWindow(window);
  EXPECT_EQ(blackBrush, 0);
  EXPECT_EQ(DeleteObject(black), FALSE);  // already deleted
  EXPECT_EQ(KillTimer(window, timerId), FALSE);
  MSG m;
  // Destroying a main window outside a mode switch posts WM_QUIT. Taking it out of the queue also
  // keeps it from later message loops.
  EXPECT_TRUE(PeekMessage(&m, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace shelltest
