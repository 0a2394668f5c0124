/*
 * Routes the messages of both main windows to the player. A case that returns has finished with
 * its message; one that breaks goes on to DefaultProcessing, which picks the small caption or the
 * platform. Which window is being served is read from PlayerState, not from the handle. A mode
 * switch therefore changes miniMode, sets modeSwitchPending and closes the window, and the window
 * loop then makes the other kind.
 */
#include "shell/window_proc.h"

#include "caption/small_caption.h"
#include "core/device_poll.h"
#include "core/playback.h"
#include "core/player_state.h"
#include "core/player_view.h"
#include "core/transport.h"
#include "discdb/track_menu.h"
#include "display/buttons.h"
#include "display/colors.h"
#include "display/readout.h"
#include "resources/resource.h"
#include "shell/commands.h"
#include "shell/help_requests.h"
#include "shell/settings.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"

namespace {

// Default processing goes by the kind of window being served, which during a mode switch is the
// mode before the one miniMode already names.
LRESULT DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Leaving the mini window sets miniMode 0 and modeSwitchPending 1, so the second half still
  // chooses the small caption while that window closes. With both at 1 neither half holds, and a
  // closing standard window keeps the platform's processing.
  const bool mini = (PlayerState.miniMode == 1 && PlayerState.modeSwitchPending == 0) ||
                    (PlayerState.miniMode == 0 && PlayerState.modeSwitchPending == 1);
  if (mini) return SmallCaptionProc(window, message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

// Whether a click at point (client coordinates) falls on the display, which opens the track menu.
bool InDisplayArea(HWND window, POINT point) {
  if (PlayerState.miniMode == 1) {
    RECT area;
    GetClientRect(window, &area);
    // Clicks in the top 20 client rows do not count as the display and go to default processing.
    area.top += 20;
    return PtInRect(&area, point) != 0;
  }
  HWND child = ChildWindowFromPoint(window, point);
  // ChildWindowFromPoint returns the parent itself where no child lies and 0 outside the client
  // area, so both are ruled out before the control's id is read.
  return child != 0 && child != window && GetDlgCtrlID(child) == IDC_TIMEBOX;
}

// System commands from the mini window's own items when the platform opened its system menu.
bool IsPlayerSystemItem(WPARAM command) {
  return command == IDM_PROGRAM || command == IDM_CONTINUOUS || command == IDM_SHUFFLE ||
         command == IDM_CONFIGURE;
}

}  // namespace

void FocusTransportButton(HWND window) {
  int id = IDC_PLAY;
  if (PlayerState.discReady == 0) {
    id = IDC_EJECT;
  } else if (PlayerState.isPlaying != 0) {
    id = IDC_PAUSE;
  }
  SetFocus(GetDlgItem(window, id));
}

LRESULT WNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      blackBrush = CreateSolidBrush(RGB(0, 0, 0));
      faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
      // Only the mini window needs its controls made here; the standard window gets them from its
      // template.
      if (PlayerState.miniMode == 1) CreateMiniControls(window);
      break;
    case WM_DESTROY:
      WinHelp(window, helpFile, HELP_QUIT, 0);
      DeleteObject(blackBrush);
      DeleteObject(faceBrush);
      blackBrush = 0;
      faceBrush = 0;
      // Must come before the next window pass, which overwrites timerId with its own timer.
      KillTimer(window, timerId);
      RefreshPlayerView(0);
      // Ends the current pass's message loop, not always the program: WinMain makes another window
      // while modeSwitchPending is 1.
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
      RecordWindowPosition(window, MAKEPOINT(lParam));
      return 0;
    case WM_SETFOCUS:
      if (PlayerState.miniMode == 0) FocusTransportButton(window);
      break;
    case WM_PAINT:
      if (PlayerState.miniMode == 1) break;
      PaintWindowFace(window);
      return 0;
    case WM_CTLCOLOR:
      return ControlColor(window, static_cast<HDC>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = 10;
      break;
    case WM_DRAWITEM:
      DrawPlayerButton(window, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (wParam != VK_F1) break;
      ShowModeHelp(window);
      return 0;
    case WM_COMMAND: {
      // A nonzero result asks for default processing as well. The command may have destroyed the
      // window, so it is checked before the refresh.
      const WORD more =
          HandleCommand(window, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      if (IsWindow(window)) RefreshPlayerView(window);
      if (more == 0) return 0;
      break;
    }
    case WM_SYSCOMMAND:
      if (wParam == IDM_STANDARD && PlayerState.miniMode == 1) {
        // Both values must be set before WM_CLOSE is sent: DefaultProcessing needs the pair to
        // recognise the closing window, and WinMain tests modeSwitchPending after the loop ends.
        PlayerState.miniMode = 0;
        PlayerState.modeSwitchPending = 1;
        SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
      }
      if (wParam == IDM_ON_TOP) {
        ToggleOnTop(window);
      } else if (IsPlayerSystemItem(wParam)) {
        HandleCommand(window, static_cast<UINT>(wParam), 0, 0);
        if (IsWindow(window)) RefreshPlayerView(window);
        return 0;
      }
      break;
    case WM_TIMER:
      PollDevice(window);
      return 0;
    case WM_HSCROLL:
      // The position is read as a signed 16-bit number, so 0xFFFF arrives as -1.
      SeekCommand(window, static_cast<int>(wParam), static_cast<std::int16_t>(LOWORD(lParam)));
      return 0;
    case WM_LBUTTONDOWN:
      if (!InDisplayArea(window, MAKEPOINT(lParam))) break;
      ShowTrackMenu(window, MAKEPOINT(lParam));
      return 0;
    case MM_MCINOTIFY:
      PlayNotify(window, wParam);
      break;
    case WM_USER:
      // The window loop sends this before the first ShowWindow, so display and device state are
      // brought up to date while the window is still hidden.
      UpdateDisplay(window, -1, -1, -1, 1);
      PollDevice(window);
      return 0;
    case kHelpRequest:
      ShowModeHelp(window);
      return 0;
    default:
      break;
  }
  return DefaultProcessing(window, message, wParam, lParam);
}
