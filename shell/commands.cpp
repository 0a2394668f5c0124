/*
 * Turns a command identifier into an action for both main windows. HandleCommand first folds the
 * mini window's button identifiers onto the standard ones and takes out the track menu's range,
 * then a switch picks the handler. The on-top and continuous-play toggles change PlayerState first
 * and set the check mark from it, so menu and state agree. A mode change closes the current window
 * instead of converting it.
 */
#include "shell/commands.h"

#include "core/device_poll.h"
#include "core/player_state.h"
#include "core/transport.h"
#include "resources/resource.h"
#include "shell/help_requests.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"

namespace {

UINT CheckFor(std::int16_t flag) {
  return MF_BYCOMMAND | (flag == 1 ? MF_CHECKED : MF_UNCHECKED);
}

// Closes window to come back in the other mode: the window loop makes the new one.
void SwitchMode(HWND window, std::int16_t mini) {
  // Both fields are set before WM_CLOSE because SendMessage returns only after the window has
  // handled it, so the close handling already sees the switch.
  PlayerState.miniMode = mini;
  PlayerState.modeSwitchPending = 1;
  SendMessage(window, WM_CLOSE, 0, 0);
}

void ToggleContinuousPlay(HWND window) {
  PlayerState.continuousPlay = PlayerState.continuousPlay == 1 ? 0 : 1;
  // The item sits in the system menu of the mini window but in the first popup of the standard
  // window's menu bar.
  HMENU menu =
      PlayerState.miniMode != 0 ? GetSystemMenu(window, FALSE) : GetSubMenu(GetMenu(window), 0);
  CheckMenuItem(menu, IDM_CONTINUOUS, CheckFor(PlayerState.continuousPlay));
}

// The CD-audio driver's own configuration dialog; an accepted change opens the device again.
void ConfigureDriver(HWND window) {
  HDRVR driver = OpenDriver("CDAudio", "mci", 0);
  if (driver == 0) return;
  // A driver without a configuration dialog answers 0 here and is just closed again. A cancelled
  // dialog also returns 0, so the device is reopened only after another answer.
  if (SendDriverMessage(driver, DRV_QUERYCONFIGURE, 0, 0) != 0) {
    DRVCONFIGINFO info{};
    info.dwDCISize = 12;
    info.lpszDCISectionName = "mci";
    info.lpszDCIAliasName = "CDAudio";
    if (SendDriverMessage(driver, DRV_CONFIGURE, window, reinterpret_cast<LPARAM>(&info)) != 0) {
      ReopenCdDevice();
    }
  }
  CloseDriver(driver, 0, 0);
}

}  // namespace

void ToggleOnTop(HWND window) {
  PlayerState.miniOnTop = PlayerState.miniOnTop == 1 ? 0 : 1;
  CheckMenuItem(GetSystemMenu(window, FALSE), IDM_ON_TOP, CheckFor(PlayerState.miniOnTop));
  // The two SWP flags make the zero position and size ignored, so only the stacking changes.
  SetWindowPos(window, PlayerState.miniOnTop == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

WORD HandleCommand(HWND window, UINT id, HWND, WORD) {
  id &= 0xFFFF;
  // 1203 becomes 203, IDC_PAUSE; track items start at 3000 and are not touched.
  if (id > 1000 && id < 2000) id -= 1000;
  if (id >= IDM_TRACK_FIRST && id < IDM_TRACK_FIRST + 100) {
    TrackMenuCommand(window, static_cast<int>(id - IDM_TRACK_FIRST));
    return 0;
  }
  switch (id) {
    case IDM_SHUFFLE:
      ShuffleCommand(window);
      return 0;
    case IDC_PLAY:
      PlayCommand(window);
      return 1;
    case IDC_PREVIOUS:
      PreviousCommand(window);
      return 1;
    case IDC_NEXT:
      NextCommand(window);
      return 1;
    case IDC_PAUSE:
      PauseCommand(window);
      return 1;
    case IDC_STOP:
      StopCommand(window);
      return 1;
    case IDC_EJECT:
      EjectCommand(window);
      return 1;
    case IDM_CONFIGURE:
      ConfigureDriver(window);
      return 0;
    case IDM_STANDARD:
      if (PlayerState.miniMode != 1) return 1;
      SwitchMode(window, 0);
      return 0;
    case IDM_MINI:
      SwitchMode(window, 1);
      return 0;
    case IDM_ON_TOP:
      ToggleOnTop(window);
      return 0;
    case IDM_ABOUT:
      DialogBox(appInstance, "ABOUTBOX", window, aboutProcInstance);
      return 0;
    case IDM_CONTINUOUS:
      ToggleContinuousPlay(window);
      return 0;
    case IDM_CONTENTS:
      WinHelp(window, helpFile, HELP_INDEX, 0);
      return 0;
    case IDM_SEARCH:
      WinHelp(window, helpFile, HELP_PARTIALKEY, reinterpret_cast<LPARAM>(""));
      return 0;
    case IDM_HOW_TO_USE:
      WinHelp(window, "winhelp.hlp", HELP_INDEX, 0);
      return 0;
    case IDM_EXIT:
      SendMessage(window, WM_CLOSE, 0, 0);
      return 0;
    case IDM_PROGRAM:
      // The Program dialog edits the disc in the drive: without one it has nothing to show.
      if (PlayerState.discReady == 1)
        DialogBox(appInstance, "PROGRAM", window, programProcInstance);
      return 0;
    default:
      return 1;
  }
}
