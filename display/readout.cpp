#include "display/readout.h"

#include <cstring>

#include "core/player_state.h"
#include "core/player_view.h"
#include "core/text.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/controls.h"
#include "win/dialog.h"

char timeText[10] = {};
DisplayCache displayCache;

namespace {

char stringText[80] = {};

// Sets a child's text; a control the window does not have is left alone.
void SetControl(HWND window, int id, const char* text) {
  HWND control = GetDlgItem(window, id);
  if (control != 0) SetWindowText(control, text);
}

void SetScrollPosition(HWND window, int position) {
  HWND bar = GetDlgItem(window, IDC_SEEKBAR);
  if (bar != 0) SetScrollPos(bar, SB_CTL, position, TRUE);
}

void LoadText(UINT id, char* buffer, int size) {
  LoadString(appInstance, id, buffer, size);
}

void ShowMini(HWND window, int track, int trackLength, int elapsed) {
  if (track != -1) {
    if (track != displayCache.shownTrack) {
      LoadText(IDS_MINI_TRACK, stringText, sizeof stringText);
      FormatText(scratchText, sizeof scratchText, stringText, track);
      SetControl(window, IDC_MINI_TRACK, scratchText);
    }
    if (trackLength != displayCache.shownLength || elapsed != displayCache.shownElapsed) {
      SetControl(window, IDC_MINI_TIME, FormatMinSec(trackLength - elapsed));
    }
  } else if (displayCache.shownTrack != -1) {
    LoadText(IDS_MINI_NO_TIME, stringText, sizeof stringText);
    SetControl(window, IDC_MINI_TIME, stringText);
    LoadText(IDS_NO_CD, scratchText, sizeof scratchText);
    SetControl(window, IDC_MINI_TRACK, scratchText);
  }
}

void ShowStandard(HWND window, int track, int trackLength, int elapsed) {
  if (track != -1) {
    if (track != displayCache.shownTrack) {
      FormatText(scratchText, sizeof scratchText, "%02d", track);
      SetControl(window, IDC_TRACK_TENS, scratchText);
      SetControl(window, IDC_TRACK_UNITS, scratchText + 1);
      SetDigitGroup(window, IDC_LENGTH, FormatMinSec(trackLength));
    }
    if (elapsed != displayCache.shownElapsed) {
      SetDigitGroup(window, IDC_ELAPSED, FormatMinSec(elapsed));
      std::int32_t position = 0;
      if (trackLength != 0) {
        position =
            static_cast<std::int32_t>(elapsed) * 100 / static_cast<std::int32_t>(trackLength);
      }
      SetScrollPosition(window, position);
    }
    if (PlayerState.discSeconds != displayCache.shownDiscSeconds ||
        PlayerState.trackCount != displayCache.shownTrackCount) {
      const int count = PlayerState.trackCount;
      FormatText(scratchText, sizeof scratchText, "%d (%s)", count,
                 FormatMinSec(PlayerState.discSeconds));
      SetControl(window, IDC_TOTAL, scratchText);
    }
  } else if (displayCache.shownTrack != -1) {
    SetControl(window, IDC_TRACK_TENS, "-");
    SetControl(window, IDC_TRACK_UNITS, "-");
    SetDigitGroup(window, IDC_ELAPSED, "--:--");
    SetScrollPosition(window, 0);
    SetDigitGroup(window, IDC_LENGTH, "--:--");
    LoadText(IDS_NO_CD, scratchText, sizeof scratchText);
    SetControl(window, IDC_TOTAL, scratchText);
  }
}

}  // namespace

const char* FormatMinSec(int seconds) {
  const auto value = static_cast<std::int16_t>(seconds);
  const int minutes = value / 60;
  FormatText(timeText, sizeof timeText, "%02d:%02d", minutes, value - minutes * 60);
  return timeText;
}

void SetDigitGroup(HWND window, int first, const char* text) {
  static constexpr int kOffsets[4] = {0, 1, 3, 4};
  const int length = static_cast<int>(std::strlen(text));
  for (int k = 0; k < 4; ++k) {
    const int offset = kOffsets[k] <= length ? kOffsets[k] : length;
    SetControl(window, first + k, text + offset);
  }
}

void UpdateDisplay(HWND window, int track, int trackLength, int elapsed, int reset) {
  if (reset != 0) {
    displayCache = DisplayCache{};
    return;
  }
  const auto t = static_cast<std::int16_t>(track);
  const auto length = static_cast<std::int16_t>(trackLength);
  const auto e = static_cast<std::int16_t>(elapsed);
  if (PlayerState.miniMode == 1) {
    ShowMini(window, t, length, e);
  } else {
    ShowStandard(window, t, length, e);
  }
  displayCache.shownTrack = t;
  displayCache.shownLength = length;
  displayCache.shownElapsed = e;
  displayCache.shownDiscSeconds = t != -1 ? PlayerState.discSeconds : -1;
  displayCache.shownTrackCount = t != -1 ? PlayerState.trackCount : -1;
  RefreshPlayerView(window);
}
