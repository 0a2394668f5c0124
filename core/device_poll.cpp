#include "core/device_poll.h"

#include <cstdint>

#include "core/cd_device.h"
#include "core/play_order.h"
#include "core/playback.h"
#include "core/player_state.h"
#include "discdb/dialog_flags.h"
#include "discdb/disc_db.h"
#include "discdb/play_list.h"
#include "display/buttons.h"
#include "display/readout.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/dialog.h"
#include "win/menu.h"

namespace {

// The Program item is in the menu bar's first pop-up of the standard window and in the system
// menu of the mini window; by command identifier it is found in either.
void EnableProgramItem(HWND window, bool enable) {
  HMENU menu = PlayerState.miniMode == 1 ? GetSystemMenu(window, FALSE) : GetMenu(window);
  EnableMenuItem(menu, IDM_PROGRAM, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

// The no-disc state: nothing ready, nothing held, the read-outs and buttons show it.
void ShowNoDisc(HWND window) {
  PlayerState.discReady = 0;
  PlayerState.isPlaying = 0;
  PlayerState.pausePosition = 0;
  UpdateDisplay(window, -1, -1, -1, 0);
  UpdateButtons(window);
  ShowTrackTitle();
  EnableProgramItem(window, false);
}

// The dialogs that edit the disc's section close as if cancelled: the Set track title dialog,
// opened from the Program dialog, first.
void CancelDiscDialogs() {
  if (titleDialogOpen == 1) PostMessage(PlayerState.titleDialog, WM_COMMAND, IDCANCEL, 0);
  if (programDialogOpen == 1) PostMessage(PlayerState.programDialog, WM_COMMAND, IDCANCEL, 0);
}

// A disc's identifier term: the 16-bit product of length and track number, sign-extended.
std::uint32_t DiscIdTerm(int seconds, int track) {
  auto product = static_cast<std::int16_t>(static_cast<std::uint16_t>(seconds * track));
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(product));
}

// Reads the table of contents, identifier and play list of a disc just found present. False for
// a disc without tracks, which counts as no disc.
bool ReadNewDisc(HWND window) {
  auto count = static_cast<std::int16_t>(QueryStatus(MCI_STATUS_NUMBER_OF_TRACKS) & 0xFFFF);
  if (count == 0) return false;
  if (count < 0 || count > kMaxTracks) count = kMaxTracks;

  PlayerState.discReady = 1;
  PlayerState.playIndex = 0;
  PlayerState.resyncIndex = 1;
  PlayerState.playRequested = 0;
  PlayerState.trackCount = count;
  PlayerState.discSeconds = 0;
  PlayerState.discId = 0;
  for (int n = 1; n <= count; ++n) {
    DWORD length = QueryStatus(MCI_STATUS_LENGTH, static_cast<DWORD>(n));
    int seconds = MCI_MSF_MINUTE(length) * 60 + MCI_MSF_SECOND(length);
    PlayerState.trackSeconds[n - 1] = static_cast<std::int16_t>(seconds);
    PlayerState.discSeconds = static_cast<std::int16_t>(PlayerState.discSeconds + seconds);
    PlayerState.discId += DiscIdTerm(seconds, n);
  }
  LoadPlayList();
  if (PlayerState.shuffle == 1) BuildShuffleOrder(kNoKeptPosition);
  PlayerState.currentTrack = static_cast<std::int16_t>(ActiveEntry(0));

  ShowTrackTitle();
  UpdateDisplay(window, PlayerState.currentTrack + 1,
                PlayerState.trackSeconds[PlayerState.currentTrack], 0, 0);
  UpdateButtons(window);
  EnableProgramItem(window, true);
  return true;
}

}  // namespace

int OpenCdDevice() {
  PlayerState.deviceOpen = 1;
  setParms.dwTimeFormat = MCI_FORMAT_TMSF;
  openParms.lpstrDeviceType = MAKEINTRESOURCE(MCI_DEVTYPE_CD_AUDIO);
  const DWORD flags = MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID;
  if (mciSendCommand(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&openParms)) != 0) {
    MCIERROR error = mciSendCommand(0, MCI_OPEN, flags | MCI_OPEN_SHAREABLE,
                                    reinterpret_cast<DWORD_PTR>(&openParms));
    if (error != 0) {
      PlayerState.openError = static_cast<std::int16_t>(error & 0xFFFF);
      PlayerState.deviceOpen = 0;
      return 0;
    }
  }
  PlayerState.deviceId = static_cast<std::uint16_t>(openParms.wDeviceID);
  mciSendCommand(PlayerState.deviceId, MCI_SET, MCI_SET_TIME_FORMAT,
                 reinterpret_cast<DWORD_PTR>(&setParms));
  return 1;
}

void PollDevice(HWND window) {
  if (PlayerState.deviceOpen == 0) {
    ShowNoDisc(window);
    if (PlayerState.openError != MCIERR_CANNOT_LOAD_DRIVER) return;
    if (PlayerState.retryTicks % 4 == 0) OpenCdDevice();
    PlayerState.retryTicks = static_cast<std::int16_t>(PlayerState.retryTicks + 1);
    if (PlayerState.deviceOpen == 0) {
      if (PlayerState.openError == MCIERR_CANNOT_LOAD_DRIVER) return;
      ReportMciError(window, static_cast<DWORD>(PlayerState.openError));
      SendMessage(window, WM_CLOSE, 0, 0);
      return;
    }
  }

  DWORD present = QueryStatus(MCI_STATUS_MEDIA_PRESENT);
  if (PlayerState.discReady == 0 && present == 1) {
    if (!ReadNewDisc(window)) present = 0;
  }
  if (present == 0) {
    ShowNoDisc(window);
    CancelDiscDialogs();
    return;
  }
  if (PlayerState.discReady == 1) TrackPlayback(window);
}

void ReopenCdDevice() {
  PlayerState.discReady = 0;
  CloseDevice();
  OpenCdDevice();
}
