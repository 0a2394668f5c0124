#include "display/buttons.h"

#include "core/player_state.h"
#include "core/player_view.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/dialog.h"

namespace {

void Enable(HWND window, int id, bool enable) {
  EnableWindow(GetDlgItem(window, id), enable ? TRUE : FALSE);
}

void EnableButtons(HWND window) {
  const int offset = PlayerState.miniMode != 0 ? 1000 : 0;
  const bool standard = PlayerState.miniMode == 0;
  if (PlayerState.discReady != 0) {
    const bool playing = PlayerState.isPlaying != 0;
    const bool held = PlayerState.pausePosition != 0;
    Enable(window, IDC_PREVIOUS + offset, true);
    Enable(window, IDC_NEXT + offset, true);
    Enable(window, IDC_PLAY + offset, !(playing && !held));
    const bool stoppable = playing || (held && PlayerState.playRequested == 1);
    Enable(window, IDC_STOP + offset, stoppable);
    Enable(window, IDC_PAUSE + offset, stoppable);
    Enable(window, IDC_EJECT + offset, true);
    if (standard) Enable(window, IDC_SEEKBAR, true);
    return;
  }
  const int disabled[] = {IDC_PLAY, IDC_PREVIOUS, IDC_NEXT, IDC_PAUSE, IDC_STOP};
  for (int id : disabled) Enable(window, id + offset, false);
  Enable(window, IDC_EJECT + offset, true);
  if (!standard) return;
  Enable(window, IDC_SEEKBAR, false);
  Enable(window, IDC_EJECT, true);
  if (GetFocus() == window) SetFocus(GetDlgItem(window, IDC_EJECT));
}

}  // namespace

void UpdateButtons(HWND window) {
  EnableButtons(window);
  RefreshPlayerView(window);
}

void CreateMiniControls(HWND window) {
  constexpr int kButtonSize = 20;
  const int ids[] = {IDC_MINI_PLAY,  IDC_MINI_PREVIOUS, IDC_MINI_NEXT,
                     IDC_MINI_PAUSE, IDC_MINI_STOP,     IDC_MINI_EJECT};
  int x = 0;
  for (int id : ids) {
    CreateWindow("button", "Button", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x, 0, kButtonSize,
                 kButtonSize, window, static_cast<HMENU>(id), appInstance, nullptr);
    x += kButtonSize;
  }
  CreateWindow("static", nullptr, WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 20, 70, 20, window,
               static_cast<HMENU>(IDC_MINI_TRACK), appInstance, nullptr);
  CreateWindow("static", nullptr, WS_CHILD | WS_VISIBLE | SS_CENTER, 70, 20, 50, 20, window,
               static_cast<HMENU>(IDC_MINI_TIME), appInstance, nullptr);
}
