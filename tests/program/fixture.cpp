/*
 * Builds a window with the controls the player writes to and drives it through simulated time. The
 * window procedure passes drawing, colour and MCI completion messages to the player, so a
 * completion has its effect only when a test pumps the queue. InsertDisc and Tick poll the device
 * on behalf of window_, which is 0 until one of the Make functions has run, and Text and Enabled
 * read the controls of that same window.
 */
#include "fixture.h"

#include "core/cd_device.h"
#include "core/device_poll.h"
#include "core/playback.h"
#include "core/player_state.h"
#include "display/buttons.h"
#include "display/colors.h"
#include "mci/control.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/controls.h"
#include "win/dialog.h"
#include "win/menu.h"
#include "win/mmsystem.h"

namespace test {
namespace {

const char kWindowClass[] = "PlayerTestWindow";

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
           int id) {
  return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                      static_cast<HMENU>(id), 1, nullptr);
}

}  // namespace

LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM:
      DrawPlayerButton(hwnd, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLOR:
      return ControlColor(hwnd, static_cast<HDC>(wParam), LOWORD(lParam), HIWORD(lParam));
    case MM_MCINOTIFY:
      PlayNotify(hwnd, wParam);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void PlayerTest::SetUp() {
  PlayerWorld::SetUp();
  ASSERT_TRUE(RegisterTestClass(kWindowClass, TestWindowProc, COLOR_BTNFACE));
  blackBrush = CreateSolidBrush(RGB(0, 0, 0));
  faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

void PlayerTest::TearDown() {
  // The window goes while the host and the drive are still in place; the brushes go last, after
  // the base class has dropped the queued messages.
  if (window_ != 0) DestroyWindow(window_);
  PlayerWorld::TearDown();
  DeleteObject(blackBrush);
  DeleteObject(faceBrush);
}

HWND PlayerTest::MakeStandardWindow() {
  PlayerState.miniMode = 0;
  window_ = CreateWindow(kWindowClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 340, 200, 0, 0, 1, nullptr);
  const int row[] = {IDC_PLAY, IDC_PAUSE, IDC_STOP, IDC_EJECT};
  for (int k = 0; k < 4; ++k) {
    Child(window_, "button", "", WS_TABSTOP | BS_OWNERDRAW, 40 + 70 * k, 150, 54, 25, row[k]);
  }
  Child(window_, "button", "", WS_TABSTOP | BS_OWNERDRAW, 260, 25, 54, 25, IDC_NEXT);
  Child(window_, "button", "", WS_TABSTOP | BS_OWNERDRAW, 260, 55, 54, 25, IDC_PREVIOUS);
  Child(window_, "scrollbar", "", WS_TABSTOP | SBS_HORZ, 245, 95, 78, 16, IDC_SEEKBAR);
  SetScrollRange(GetDlgItem(window_, IDC_SEEKBAR), SB_CTL, 0, 100, TRUE);
  // Ten digit controls, 13 wide and 14 apart: id 107 is at x = 20 and id 116 at 20 + 14 * 9 = 146.
  for (int id = IDC_TRACK_TENS; id <= 116; ++id) {
    Child(window_, "KOVADigital", "0", 0, 20 + 14 * (id - IDC_TRACK_TENS), 45, 13, 24, id);
  }
  Child(window_, "static", "Track", 0, 20, 25, 40, 13, -1);
  Child(window_, "static", "", 0, 130, 85, 96, 13, IDC_TOTAL);
  Child(window_, "static", "", SS_CENTER | SS_NOPREFIX, 10, 110, 220, 13, IDC_TITLE);
  SetMenu(window_, LoadMenu(1, "KOVAMENU"));
  PlayerState.mainDialog = window_;
  // Delivers what making the window has queued, so that a later Pump handles what the test itself
  // causes.
  Pump();
  return window_;
}

HWND PlayerTest::MakeMiniWindow() {
  PlayerState.miniMode = 1;
  window_ = CreateWindow(kWindowClass, "", WS_POPUP | WS_VISIBLE | WS_SYSMENU, 0, 0, 120, 40, 0, 0,
                         1, nullptr);
  CreateMiniControls(window_);
  // With FALSE the call gives this window its own copy of the system menu, which the two items can
  // be appended to.
  HMENU system = GetSystemMenu(window_, FALSE);
  AppendMenu(system, MF_STRING, IDM_PROGRAM, "&Program...");
  AppendMenu(system, MF_STRING, IDM_SHUFFLE, "S&huffle");
  PlayerState.miniWindow = window_;
  Pump();
  return window_;
}

void PlayerTest::InsertDisc(const std::vector<int>& seconds) {
  std::vector<std::uint32_t> frames;
  for (int s : seconds) frames.push_back(Frames(0, s));
  drive_->Insert(frames);
  // A test may insert a second disc while the device is open, and then only the poll is needed.
  if (PlayerState.deviceOpen == 0) OpenCdDevice();
  PollDevice(window_);
  // Empties the log of the commands sent for opening and reading, so a test sees just its own.
  TakeCommands();
}

void PlayerTest::Advance(std::uint32_t ms) {
  host_->Advance(ms);
  // The MCI layer notices here that a play has finished; its message then waits in the queue until
  // Pump.
  mci::Poll();
}

void PlayerTest::Tick(std::uint32_t ms) {
  Advance(ms);
  // Completion messages come before the poll, so the poll sees the state that PlayNotify left.
  Pump();
  PollDevice(window_);
}

std::string PlayerTest::Text(int id) const {
  char buffer[400] = {};
  GetWindowText(GetDlgItem(window_, id), buffer, sizeof buffer);
  return buffer;
}

bool PlayerTest::Enabled(int id) const {
  return IsWindowEnabled(GetDlgItem(window_, id)) != 0;
}

}  // namespace test
