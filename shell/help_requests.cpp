/*
 * Picks the help topic by the current mode and turns F1 into a posted request.
 */
#include "shell/help_requests.h"

#include "core/player_state.h"
#include "discdb/dialog_flags.h"
#include "shell/startup.h"

void ShowModeHelp(HWND window) {
  WinHelp(window, helpFile, HELP_CONTEXT, PlayerState.miniMode == 1 ? 6 : 2);
  DrawMenuBar(window);
}

DWORD FILTERFUNC(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && msg != nullptr && msg->message == WM_KEYDOWN &&
      msg->wParam == VK_F1) {
    HWND target;
    if (titleDialogOpen == 1) {
      target = PlayerState.titleDialog;
    } else if (programDialogOpen == 1) {
      target = PlayerState.programDialog;
    } else {
      target = PlayerState.miniMode == 1 ? PlayerState.miniWindow : PlayerState.mainDialog;
    }
    // Posting lets the hook return before the target opens its help; the F1 message itself still
    // goes on, since the result is 0 in every case.
    PostMessage(target, kHelpRequest, 0, 0);
  }
  DefHookProc(code, wParam, lParam, &hookHandle);
  return 0;
}
