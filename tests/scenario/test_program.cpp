// A small program for the runner's own tests: a captioned window with a menu, a few controls,
// a one-second timer, a message box and help on commands, a play of the simulated drive through
// MCI, and a profile file written when it ends. Its state is what the scripts check.
#include <unistd.h>

#include <string>

#include "scenario/state.h"
#include "win/windows.h"

namespace {

enum Id : UINT {
  kTicks = 100,
  kEdit = 101,
  kGo = 102,
  kOff = 103,
  kCommandLine = 104,
  kMessage = 10,
  kPlay = 11,
  kHelp = 12,
  kExit = 13,
  kChecked = 14,
  kGrayed = 15,
  kStubborn = 16,
  kQueryTrack = 17,
};

// The exit code WinMain returns, so that scripts can tell it from a default.
constexpr int kExitCode = 3;

struct TestState {
  int ticks = 0;
  int clicks = 0;
  int presses = 0;
  int releases = 0;
  int doubleClicks = 0;
  int lastX = -1;
  int lastY = -1;
  unsigned lastKey = 0;
  std::string lastKeyMods;
  unsigned lastChar = 0;
  int boxResult = 0;
  DWORD openError = 0;
  DWORD playError = 0;
  DWORD currentTrack = 0;
  int stubborn = 0;                // WM_CLOSE is ignored
  unsigned notifications[4] = {};  // successful, superseded, aborted, failure
  std::string commandLine;
  int driverFile = 0;
  std::string mciEntry;
};

TestState state;
HWND mainWindow = 0;
UINT deviceId = 0;

void Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
           UINT id) {
  CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, static_cast<HMENU>(id),
               1, nullptr);
}

HMENU BuildMenu() {
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, kMessage, "&Message...");
  AppendMenu(file, MF_STRING, kPlay, "&Play");
  AppendMenu(file, MF_STRING, kHelp, "&Help");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  AppendMenu(file, MF_STRING, kExit, "E&xit");
  HMENU options = CreatePopupMenu();
  AppendMenu(options, MF_STRING | MF_CHECKED, kChecked, "&Checked");
  AppendMenu(options, MF_STRING | MF_GRAYED, kGrayed, "&Grayed");
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, file, "&File");
  AppendMenu(bar, MF_POPUP, options, "&Options");
  return bar;
}

// Plays track 1 of the disc, to the start of track 2, with a completion message.
void Play(HWND hwnd) {
  if (deviceId == 0) {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = "cdaudio";
    state.openError =
        mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&open));
    if (state.openError != 0) return;
    deviceId = open.wDeviceID;
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    mciSendCommand(deviceId, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
  }
  MCI_PLAY_PARMS play{};
  play.dwCallback = hwnd;
  play.dwFrom = MCI_MAKE_TMSF(1, 0, 0, 0);
  play.dwTo = MCI_MAKE_TMSF(2, 0, 0, 0);
  state.playError = mciSendCommand(deviceId, MCI_PLAY, MCI_NOTIFY | MCI_FROM | MCI_TO,
                                   reinterpret_cast<DWORD_PTR>(&play));
}

void QueryTrack() {
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_CURRENT_TRACK;
  mciSendCommand(deviceId, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
  state.currentTrack = status.dwReturn;
}

void Command(HWND hwnd, UINT id) {
  switch (id) {
    case kMessage:
      state.boxResult = MessageBox(hwnd, "Disc changed", "TEST", MB_OKCANCEL | MB_ICONEXCLAMATION);
      break;
    case kPlay:
      Play(hwnd);
      break;
    case kHelp:
      WinHelp(hwnd, "scenario.hlp", HELP_CONTEXT, 7);
      break;
    case kExit:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    case kGo:
      ++state.clicks;
      break;
    case kStubborn:
      state.stubborn = 1;
      break;
    case kQueryTrack:
      QueryTrack();
      break;
    default:
      break;
  }
}

void Pointer(UINT message, LPARAM lParam) {
  state.lastX = static_cast<short>(LOWORD(lParam));
  state.lastY = static_cast<short>(HIWORD(lParam));
  if (message == WM_LBUTTONDOWN) ++state.presses;
  if (message == WM_LBUTTONUP) ++state.releases;
  if (message == WM_LBUTTONDBLCLK) ++state.doubleClicks;
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Child(hwnd, "static", "Ticks: 0", SS_LEFT, 10, 10, 120, 16, kTicks);
      Child(hwnd, "edit", "", WS_BORDER | WS_TABSTOP, 10, 30, 120, 20, kEdit);
      Child(hwnd, "button", "&Go", WS_TABSTOP | BS_PUSHBUTTON, 10, 60, 80, 24, kGo);
      Child(hwnd, "button", "Off", WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 100, 60, 80, 24, kOff);
      Child(hwnd, "static", state.commandLine.c_str(), SS_LEFT | SS_NOPREFIX, 10, 90, 280, 16,
            kCommandLine);
      return 0;
    case WM_TIMER:
      ++state.ticks;
      SetDlgItemText(hwnd, kTicks, ("Ticks: " + std::to_string(state.ticks)).c_str());
      return 0;
    case WM_COMMAND:
      Command(hwnd, wParam);
      return 0;
    case MM_MCINOTIFY:
      for (int bit = 0; bit < 4; ++bit) {
        if (wParam == (1u << bit)) ++state.notifications[bit];
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      Pointer(message, lParam);
      return 0;
    case WM_CLOSE:
      if (state.stubborn == 0) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      WritePrivateProfileString("Run", "ticks", std::to_string(state.ticks).c_str(), "TEST.INI");
      KillTimer(hwnd, 1);
      PostQuitMessage(kExitCode);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void Remember(const MSG& msg) {
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    state.lastKey = msg.wParam;
    state.lastKeyMods.clear();
    if (GetKeyState(VK_CONTROL) < 0) state.lastKeyMods += "Ctrl+";
    if (GetKeyState(VK_SHIFT) < 0) state.lastKeyMods += "Shift+";
    if (GetKeyState(VK_MENU) < 0) state.lastKeyMods += "Alt+";
  }
  if (msg.message == WM_CHAR) state.lastChar = msg.wParam;
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  state.commandLine = commandLine;
  char path[350];
  GetSystemDirectory(path, sizeof path);
  state.driverFile = access((std::string(path) + "/mcicda.drv").c_str(), F_OK) == 0 ? 1 : 0;
  char entry[350];
  GetPrivateProfileString("mci", "CDAudio", "", entry, sizeof entry, "system.ini");
  state.mciEntry = entry;
  char title[80];
  GetPrivateProfileString("Settings", "title", "Scenario Test", title, sizeof title, "TEST.INI");

  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "ScenarioTest";
  RegisterClass(&wc);
  mainWindow = CreateWindow("ScenarioTest", title, WS_OVERLAPPEDWINDOW, 40, 30, 320, 200, 0,
                            BuildMenu(), instance, nullptr);
  SetTimer(mainWindow, 1, 1000, nullptr);
  ShowWindow(mainWindow, show);
  UpdateWindow(mainWindow);

  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    Remember(msg);
    if (!IsDialogMessage(mainWindow, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  if (deviceId != 0) mciSendCommand(deviceId, MCI_CLOSE, 0, 0);
  return static_cast<int>(msg.wParam);
}

void scenario::DescribeState(StateWriter& out) {
  out.Field("ticks", state.ticks);
  out.Field("clicks", state.clicks);
  out.Field("presses", state.presses);
  out.Field("releases", state.releases);
  out.Field("doubleClicks", state.doubleClicks);
  out.Field("lastX", state.lastX);
  out.Field("lastY", state.lastY);
  out.Field("lastKey", state.lastKey);
  out.Field("lastKeyMods", state.lastKeyMods);
  out.Field("lastChar", state.lastChar);
  out.Field("boxResult", state.boxResult);
  out.Field("openError", state.openError);
  out.Field("playError", state.playError);
  out.Field("currentTrack", state.currentTrack);
  out.Field("notifications", state.notifications);
  out.Field("commandLine", state.commandLine);
  out.Field("driverFile", state.driverFile);
  out.Field("mciEntry", state.mciEntry);
  out.Field("uptime", GetTickCount());
  out.Field("screen", std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                          std::to_string(GetSystemMetrics(SM_CYSCREEN)));
}
