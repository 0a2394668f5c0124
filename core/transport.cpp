/*
 * Turns button, menu and seek-bar commands into changes of PlayerState and calls of PlayFrom or
 * StopDevice. Pausing is a stop with the device's position kept in pausePosition, so a nonzero
 * value means held. Commands that choose another entry set playIndex first and then copy its track
 * into currentTrack, because PlayFrom plans the run from playIndex. isPlaying follows the polls
 * and can lag behind a command.
 */
#include "core/transport.h"

#include <cstdint>

#include "core/busy_wait.h"
#include "core/cd_device.h"
#include "core/device_poll.h"
#include "core/play_order.h"
#include "core/playback.h"
#include "core/player_state.h"
#include "discdb/disc_db.h"
#include "display/readout.h"
#include "resources/resource.h"
#include "win/controls.h"
#include "win/dialog.h"
#include "win/menu.h"

namespace {

constexpr DWORD kSeekSettleMs = 150;
constexpr int kSeekStepSeconds = 10;

int ButtonBase() {
  // Any miniMode but 0, the initial -1 included, selects the mini window's buttons.
  return PlayerState.miniMode != 0 ? 1000 : 0;
}

void EnableButton(HWND window, int id, bool enable) {
  EnableWindow(GetDlgItem(window, ButtonBase() + id), enable ? TRUE : FALSE);
}

void FocusButton(HWND window, int id) {
  if (PlayerState.miniMode == 0) SetFocus(GetDlgItem(window, id));
}

void StartButtons(HWND window) {
  EnableButton(window, IDC_PLAY, false);
  EnableButton(window, IDC_STOP, true);
  EnableButton(window, IDC_PAUSE, true);
  // Comes after the enabling, since a disabled button cannot take the keyboard focus.
  FocusButton(window, IDC_PAUSE);
}

bool IsTrack(int track) {
  return track >= 1 && track <= PlayerState.trackCount;
}

// Leaves pausePosition set; the callers clear it afterwards.
void ResumeHeld(HWND window) {
  const DWORD held = PlayerState.pausePosition;
  PlayFrom(window, MCI_TMSF_TRACK(held), MCI_TMSF_MINUTE(held), MCI_TMSF_SECOND(held),
           MCI_TMSF_FRAME(held));
}

void SelectPlayIndexEntry() {
  PlayerState.currentTrack = static_cast<std::int16_t>(ActiveEntry(PlayerState.playIndex));
}

void ShowSelected(HWND window) {
  UpdateDisplay(window, PlayerState.currentTrack + 1,
                PlayerState.trackSeconds[PlayerState.currentTrack], 0, 0);
}

// Previous and Next after playIndex moved.
void MoveToEntry(HWND window) {
  SelectPlayIndexEntry();
  if (PlayerState.isPlaying != 0) {
    PlayerState.pausePosition = 0;
    PlayFrom(window, PlayerState.currentTrack + 1, 0, 0, 1);
    ShowSelected(window);
    return;
  }
  if (PlayerState.pausePosition != 0) {
    // Stays paused, now at the start of the new track. The track number is at least 1, so the
    // value is not 0 and still counts as held.
    PlayerState.pausePosition = MCI_MAKE_TMSF(PlayerState.currentTrack + 1, 0, 0, 0);
  }
  ShowSelected(window);
  ShowTrackTitle();
}

}  // namespace

void PlayCommand(HWND window) {
  if (PlayerState.discReady != 1) return;
  StartButtons(window);
  if (PlayerState.pausePosition != 0) {
    ResumeHeld(window);
    PlayerState.pausePosition = 0;
  } else if (PlayerState.isPlaying == 0) {
    SelectPlayIndexEntry();
    PlayFrom(window, PlayerState.currentTrack + 1, 0, 0, 1);
  }
}

void PauseCommand(HWND window) {
  if (PlayerState.discReady != 1) return;
  if (PlayerState.pausePosition != 0) {
    const int track = MCI_TMSF_TRACK(PlayerState.pausePosition);
    ResumeHeld(window);
    // PlayFrom has set currentTrack from playIndex, which may lag if the device entered the run's
    // next track after the last poll. A position held in track 5 puts currentTrack back to 4.
    PlayerState.currentTrack = static_cast<std::int16_t>(track - 1);
    PlayerState.pausePosition = 0;
    EnableButton(window, IDC_PLAY, false);
    return;
  }
  // The device is asked because isPlaying may be a poll old. The position is taken before
  // StopDevice; one that names no track on the disc is not held.
  if (QueryStatus(MCI_STATUS_MODE) == MCI_MODE_PLAY) {
    PlayerState.isPlaying = 1;
    const DWORD position = QueryStatus(MCI_STATUS_POSITION);
    if (IsTrack(MCI_TMSF_TRACK(position))) {
      PlayerState.pausePosition = position;
      PlayerState.currentTrack = static_cast<std::int16_t>(MCI_TMSF_TRACK(position) - 1);
    }
  }
  StopDevice();
}

void StopCommand(HWND window) {
  // Otherwise the next poll would take the stop for the end of a run and play on.
  PlayerState.playRequested = 0;
  EnableButton(window, IDC_STOP, false);
  EnableButton(window, IDC_PAUSE, false);
  EnableButton(window, IDC_PLAY, true);
  FocusButton(window, IDC_PLAY);
  if (PlayerState.discReady != 1) return;
  if (PlayerState.pausePosition != 0) {
    PlayerState.pausePosition = 0;
  } else {
    StopDevice();
  }
}

void PreviousCommand(HWND window) {
  if (PlayerState.discReady != 1) return;
  StepPrevious();
  MoveToEntry(window);
}

void NextCommand(HWND window) {
  if (PlayerState.discReady != 1) return;
  StepNext();
  MoveToEntry(window);
}

void EjectCommand(HWND /*window*/) {
  // A position on the departing disc must not be resumed on the next one.
  PlayerState.pausePosition = 0;
  if (PlayerState.discReady == 1) {
    SetDoor(true);
    if (PlayerState.mainDialog != 0 && PlayerState.miniMode == 0) {
      SetDlgItemText(PlayerState.mainDialog, IDC_TITLE, "");
    }
  } else {
    SetDoor(false);
  }
}

void TrackMenuCommand(HWND window, int index) {
  if (PlayerState.discReady != 1) return;
  if (index < 0 || index >= PlayerState.programLength) return;
  StartButtons(window);
  PlayerState.playIndex = static_cast<std::int16_t>(index);
  SelectPlayIndexEntry();
  PlayFrom(window, PlayerState.currentTrack + 1, 0, 0, 1);
  PlayerState.pausePosition = 0;
}

void ShuffleCommand(HWND window) {
  HMENU menu =
      PlayerState.miniMode == 0 ? GetSubMenu(GetMenu(window), 0) : GetSystemMenu(window, FALSE);
  // The standard window takes the toggle from the menu's check mark, the mini window from the
  // flag.
  bool on;
  if (PlayerState.miniMode == 0) {
    on = (GetMenuState(menu, IDM_SHUFFLE, MF_BYCOMMAND) & MF_CHECKED) == 0;
  } else {
    on = PlayerState.shuffle != 1;
  }
  PlayerState.shuffle = on ? 1 : 0;
  CheckMenuItem(menu, IDM_SHUFFLE, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));

  if (on) {
    if (PlayerState.isPlaying == 1) {
      // playIndex still counts in programOrder here. With track 3 playing at entry 3, the new
      // order begins with 3, and the next poll moves playIndex to 0 through resyncIndex.
      BuildShuffleOrder(PlayerState.playIndex);
    } else {
      PlayerState.playIndex = 0;
      BuildShuffleOrder(kNoKeptPosition);
    }
  } else if (PlayerState.isPlaying == 0) {
    // A stopped device gives the poll no track to look up, so the selected track is found here, at
    // its first entry in programOrder.
    for (int i = 0; i < PlayerState.programLength; ++i) {
      if (PlayerState.programOrder[i] == PlayerState.currentTrack) {
        PlayerState.playIndex = static_cast<std::int16_t>(i);
        break;
      }
    }
  }
  if (PlayerState.isPlaying == 0) {
    SelectPlayIndexEntry();
    ShowTrackTitle();
  }
  PlayerState.resyncIndex = 1;
}

void SeekCommand(HWND window, int code, int thumb) {
  if (PlayerState.discReady != 1) return;
  int track;
  int secs;
  if (PlayerState.pausePosition != 0) {
    track = PlayerState.currentTrack;
    secs = MCI_TMSF_MINUTE(PlayerState.pausePosition) * 60 +
           MCI_TMSF_SECOND(PlayerState.pausePosition);
  } else {
    const DWORD position = QueryStatus(MCI_STATUS_POSITION);
    if (!IsTrack(MCI_TMSF_TRACK(position))) return;
    track = MCI_TMSF_TRACK(position) - 1;
    secs = MCI_TMSF_MINUTE(position) * 60 + MCI_TMSF_SECOND(position);
  }
  if (track < 0 || track >= PlayerState.trackCount) return;
  const int length = PlayerState.trackSeconds[track];

  switch (code) {
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      secs += kSeekStepSeconds;
      // A step past the end is dropped: 175 s of 180 would give 185.
      if (secs >= length) return;
      break;
    case SB_LINEUP:
    case SB_PAGEUP:
      secs -= kSeekStepSeconds;
      if (secs < 0) secs = 0;
      break;
    case SB_THUMBPOSITION:
      // Thumb 50 on a 243 s track gives 121 s, or 2:01. Thumb 100 gives the full length, which
      // selects the start of the next entry, wrapping after the last.
      secs = static_cast<int>(static_cast<std::int32_t>(thumb) * length / 100);
      if (secs >= length) {
        secs = 0;
        StepNext();
        SelectPlayIndexEntry();
        track = PlayerState.currentTrack;
      }
      break;
    default:
      return;
  }

  const int minutes = secs / 60;
  const int seconds = secs % 60;
  // While paused or stopped, the target becomes the held position from which Play will start.
  if (PlayerState.pausePosition != 0 || PlayerState.isPlaying == 0) {
    PlayerState.pausePosition = MCI_MAKE_TMSF(track + 1, minutes, seconds, 0);
  } else {
    PlayFrom(window, track + 1, minutes, seconds, 1);
  }
  if (code != SB_THUMBPOSITION) WaitMilliseconds(kSeekSettleMs);
  // Refreshes the read-outs now instead of at the next regular poll.
  PollDevice(window);
}
