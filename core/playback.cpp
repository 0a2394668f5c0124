/*
 * Plays the active order as runs of consecutive tracks, since one request covers one from-to
 * range. PlayFrom starts a run and leaves its end in nextIndex; EndOfRun goes on from there,
 * reached through the completion message or a poll that finds the device stopped while
 * playRequested is 1. During a run, TrackPlayback compares the device's track with currentTrack
 * and moves playIndex along. A nonzero pausePosition keeps a stopped device from counting as a
 * finished run.
 */
#include "core/playback.h"

#include <cstdint>

#include "core/busy_wait.h"
#include "core/cd_device.h"
#include "core/play_order.h"
#include "core/player_state.h"
#include "discdb/disc_db.h"
#include "display/buttons.h"
#include "display/readout.h"

namespace {

constexpr int kSettleAnswers = 25;
constexpr DWORD kSettleLimitMs = 3000;
constexpr DWORD kSettlePauseMs = 10;

bool IsTrack(int track) {
  return track >= 1 && track <= PlayerState.trackCount;
}

int PositionSeconds(DWORD tmsf) {
  return MCI_TMSF_MINUTE(tmsf) * 60 + MCI_TMSF_SECOND(tmsf);
}

void SelectEntry(int index) {
  PlayerState.playIndex = static_cast<std::int16_t>(index);
  PlayerState.currentTrack = static_cast<std::int16_t>(ActiveEntry(index));
}

void PlayCurrentTrack(HWND window) {
  PlayFrom(window, PlayerState.currentTrack + 1, 0, 0, 1);
}

// Waits until the device has named track in kSettleAnswers answers in a row, or the limit.
void SettleOn(int track) {
  const DWORD start = GetTickCount();
  int count = 0;
  // The unsigned difference stays right when the tick counter wraps. One wrong answer starts the
  // count over.
  while (count < kSettleAnswers && GetTickCount() - start < kSettleLimitMs) {
    if (QueryStatus(MCI_STATUS_CURRENT_TRACK) == static_cast<DWORD>(track)) {
      ++count;
    } else {
      count = 0;
      WaitMilliseconds(kSettlePauseMs);
    }
  }
}

}  // namespace

void PlayFrom(HWND window, int track, int minutes, int seconds, int frames) {
  PlayerState.playRequested = 1;
  PlayerState.nextIndex = static_cast<std::int16_t>(RunEnd(PlayerState.playIndex));

  const DWORD from = MCI_MAKE_TMSF(track, minutes, seconds, frames);
  // The run's last track, 1-based; the play ends where the next track begins. Entries 2, 3, 4 give
  // last 5 and an end at track 6, but 0 if the disc has no track 6.
  const int last = ActiveEntry(PlayerState.nextIndex - 1) + 1;
  const DWORD to = last < PlayerState.trackCount ? MCI_MAKE_TMSF(last + 1, 0, 0, 0) : 0;
  if (PlayRange(window, from, to) == 0) SettleOn(track);

  // The selection follows playIndex, not the track argument; a caller resuming elsewhere sets
  // currentTrack afterwards.
  PlayerState.currentTrack = static_cast<std::int16_t>(ActiveEntry(PlayerState.playIndex));
  ShowTrackTitle();
}

void EndOfRun(HWND window) {
  PlayerState.playIndex = PlayerState.nextIndex;
  if (PlayerState.playIndex >= PlayerState.programLength) {
    SelectEntry(0);
    if (PlayerState.continuousPlay == 1) {
      PlayCurrentTrack(window);
    } else {
      ShowTrackTitle();
    }
    return;
  }
  SelectEntry(PlayerState.playIndex);
  PlayCurrentTrack(window);
}

void PlayNotify(HWND window, WPARAM code) {
  // Aborted and superseded plays also send a message; advancing on those would skip ahead after a
  // stop.
  if (code != MCI_NOTIFY_SUCCESSFUL || PlayerState.discReady != 1) return;
  EndOfRun(window);
  UpdateDisplay(window, PlayerState.currentTrack + 1,
                PlayerState.trackSeconds[PlayerState.currentTrack], 0, 0);
}

namespace {

// The device is playing track d (0-based) at position.
void FollowPlaying(HWND window, DWORD position) {
  PlayerState.playRequested = 1;
  PlayerState.isPlaying = 1;
  const int d = MCI_TMSF_TRACK(position) - 1;

  // playIndex may still count in the other order, so the playing track is looked up and adopted
  // without a restart; if it is absent, entry 0 plays.
  if (PlayerState.resyncIndex == 1) {
    int found = -1;
    for (int j = 0; j < PlayerState.programLength && found < 0; ++j) {
      if (ActiveEntry(j) == d) found = j;
    }
    if (found >= 0) {
      PlayerState.playIndex = static_cast<std::int16_t>(found);
      PlayerState.nextIndex = static_cast<std::int16_t>(RunEnd(found));
      PlayerState.currentTrack = static_cast<std::int16_t>(d);
      ShowTrackTitle();
    } else {
      SelectEntry(0);
      PlayCurrentTrack(window);
    }
  } else if (d > PlayerState.currentTrack) {
    if (PlayerState.playIndex >= PlayerState.programLength - 1) {
      PlayerState.playIndex = 0;
      if (PlayerState.continuousPlay == 1) {
        SelectEntry(0);
        PlayCurrentTrack(window);
      } else {
        StopDevice();
        // Makes EndOfRun take the end of the order and select entry 0 when a poll next finds the
        // device stopped.
        PlayerState.nextIndex = PlayerState.programLength;
      }
    } else {
      SelectEntry(PlayerState.playIndex + 1);
      // Shuffle turned on in mid-run leaves the device going in disc order: with 3 then 7 in the
      // order, it reaches 4, so 7 is started.
      if (PlayerState.shuffle == 1 && PlayerState.currentTrack != d) {
        PlayCurrentTrack(window);
      } else {
        ShowTrackTitle();
      }
    }
  }

  UpdateDisplay(window, PlayerState.currentTrack + 1,
                PlayerState.trackSeconds[PlayerState.currentTrack], PositionSeconds(position), 0);
  PlayerState.resyncIndex = 0;
}

}  // namespace

void TrackPlayback(HWND window) {
  const DWORD mode = QueryStatus(MCI_STATUS_MODE);
  if (mode == MCI_MODE_PLAY) {
    FollowPlaying(window, QueryStatus(MCI_STATUS_POSITION));
  } else {
    PlayerState.isPlaying = 0;
    const DWORD held = PlayerState.pausePosition;
    if (held != 0 && IsTrack(MCI_TMSF_TRACK(held))) {
      UpdateDisplay(window, MCI_TMSF_TRACK(held),
                    PlayerState.trackSeconds[MCI_TMSF_TRACK(held) - 1], PositionSeconds(held), 0);
    } else if (held == 0) {
      // Other modes, such as seeking, do not mean the end of a run.
      if (PlayerState.playRequested == 1 && mode == MCI_MODE_STOP) EndOfRun(window);
      UpdateDisplay(window, PlayerState.currentTrack + 1,
                    PlayerState.trackSeconds[PlayerState.currentTrack], 0, 0);
    }
  }
  UpdateButtons(window);
}
