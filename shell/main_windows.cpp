// Making the main window of each mode, up to the point where the window loop places it.
#include "caption/small_caption.h"
#include "core/play_order.h"
#include "core/player_state.h"
#include "discdb/disc_db.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "shell/window_proc.h"

namespace {

// Gives only the check state, which AppendMenu takes as it is; CreateStandardWindow adds
// MF_BYCOMMAND itself for CheckMenuItem.
UINT CheckFor(std::int16_t flag) {
  return flag == 1 ? MF_CHECKED : MF_UNCHECKED;
}

// Appends one item of the mini window's system menu, its text loaded into scratchText.
void AppendSystemItem(HMENU menu, UINT id, UINT text, UINT check) {
  LoadString(appInstance, text, scratchText, sizeof scratchText);
  AppendMenu(menu, MF_STRING | check, id, scratchText);
}

}  // namespace

HWND CreateMiniWindow() {
  // The outer size is built around a 120 by 30 interior: with 1-pixel borders and a 20-pixel
  // caption it comes to 122 by 52.
  const int width = 120 + 2 * GetSystemMetrics(SM_CXBORDER);
  const int height = 30 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER);
  HWND window = CreateWindow(miniClassName, windowTitle, WS_SYSMENU | WS_MINIMIZEBOX | SMCAP_TOP, 0,
                             0, width, height, 0, 0, appInstance, nullptr);
  if (window == 0) return 0;
  SetCaptionSize(window, GetCaptionSize(window) + 1);
  PlayerState.miniWindow = window;
  if (PlayerState.miniOnTop == 1) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }

  // FALSE asks for the window's own copy of the system menu, so the appended items do not show up
  // in other windows.
  HMENU menu = GetSystemMenu(window, FALSE);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendSystemItem(menu, IDM_PROGRAM, IDS_PROGRAM, MF_UNCHECKED);
  AppendSystemItem(menu, IDM_CONTINUOUS, IDS_CONTINUOUS, CheckFor(PlayerState.continuousPlay));
  AppendSystemItem(menu, IDM_SHUFFLE, IDS_SHUFFLE, CheckFor(PlayerState.shuffle));
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendSystemItem(menu, IDM_STANDARD, IDS_STANDARD, MF_UNCHECKED);
  AppendSystemItem(menu, IDM_ON_TOP, IDS_ON_TOP, CheckFor(PlayerState.miniOnTop));
  // Without a text for this item LoadString returns 0, and both the separator and the command are
  // left out.
  if (LoadString(appInstance, IDS_CONFIGURE, scratchText, sizeof scratchText) > 0) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, IDM_CONFIGURE, scratchText);
  }
  return window;
}

HWND CreateStandardWindow() {
  HWND window = CreateDialog(appInstance, appName, 0, nullptr);
  if (window == 0) return 0;
  Ctl3dSubclassDlg(window, CTL3D_ALL);
  PlayerState.mainDialog = window;
  // currentTrack takes the entry found for playIndex, not the index itself.
  PlayerState.currentTrack = static_cast<std::int16_t>(ActiveEntry(PlayerState.playIndex));
  ShowTrackTitle();
  SetScrollRange(GetDlgItem(window, IDC_SEEKBAR), SB_CTL, 0, 100, TRUE);
  // The options are the first popup of the menu bar, the same one ToggleContinuousPlay updates
  // later; a popup inserted before it would break both.
  HMENU options = GetSubMenu(GetMenu(window), 0);
  CheckMenuItem(options, IDM_CONTINUOUS, MF_BYCOMMAND | CheckFor(PlayerState.continuousPlay));
  CheckMenuItem(options, IDM_SHUFFLE, MF_BYCOMMAND | CheckFor(PlayerState.shuffle));
  return window;
}
