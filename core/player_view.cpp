#include "core/player_view.h"

#include "core/player_state.h"
#include "core/text.h"
#include "discdb/disc_db.h"
#include "display/readout.h"
#include "resources/resource.h"
#include "win/playerview.h"

namespace {

PLAYERVIEW view{};
bool titlesStale = true;

WORD EnabledButtons(HWND window) {
  const int offset = PlayerState.miniMode != 0 ? 1000 : 0;
  const struct {
    int id;
    WORD bit;
  } buttons[] = {{IDC_PLAY, PVB_PLAY},   {IDC_PREVIOUS, PVB_PREVIOUS}, {IDC_NEXT, PVB_NEXT},
                 {IDC_PAUSE, PVB_PAUSE}, {IDC_STOP, PVB_STOP},         {IDC_EJECT, PVB_EJECT}};
  WORD bits = 0;
  for (const auto& b : buttons) {
    HWND button = GetDlgItem(window, b.id + offset);
    if (button != 0 && IsWindowEnabled(button)) bits |= b.bit;
  }
  return bits;
}

// The titles are read from the disc database only when the disc, the track or the titles
// changed: every read goes to the file.
void ReadTitles() {
  if (view.discReady == 0 || view.track < 1) {
    view.trackTitle[0] = '\0';
    view.discTitle[0] = '\0';
    return;
  }
  char text[kDiscValueSize];
  ReadTrackTitle(view.track, text);
  CopyText(view.trackTitle, PV_TITLE_SIZE, text);
  if (!ReadDiscTitle(text)) text[0] = '\0';
  CopyText(view.discTitle, PV_TITLE_SIZE, text);
}

}  // namespace

void MarkViewTitlesStale() {
  titlesStale = true;
}

void RefreshPlayerView(HWND window) {
  const bool ready = PlayerState.discReady == 1 && window != 0;
  // A ready disc may still have no current track (the -1 sentinel) for a moment.
  const int current = PlayerState.currentTrack;
  const bool trackKnown = ready && current >= 0 && current < PlayerState.trackCount;
  const int track = trackKnown ? current + 1 : 0;
  if (track != view.track || PlayerState.discId != view.discId || ready != (view.discReady != 0)) {
    titlesStale = true;
  }
  view.window = window;
  view.mini = PlayerState.miniMode == 1 ? TRUE : FALSE;
  view.windowEnabled = window != 0 && IsWindowEnabled(window) ? TRUE : FALSE;
  view.discReady = ready ? TRUE : FALSE;
  view.enabledButtons = window != 0 ? EnabledButtons(window) : 0;
  // Playing as the buttons show it: a play starts with Play disabled and Pause enabled, before
  // the next poll has seen the device play.
  const bool held = PlayerState.pausePosition != 0 && PlayerState.playRequested == 1;
  const BOOL playing = ready && !held &&
                               (PlayerState.isPlaying != 0 ||
                                (view.enabledButtons & (PVB_PLAY | PVB_PAUSE)) == PVB_PAUSE)
                           ? TRUE
                           : FALSE;
  // The time shown runs on from the moment it was shown, or play started or stopped.
  const int elapsed = ready && displayCache.shownElapsed > 0 ? displayCache.shownElapsed : 0;
  if (elapsed != view.elapsedSeconds || playing != view.playing) view.elapsedTick = GetTickCount();
  view.elapsedSeconds = elapsed;
  view.playing = playing;
  view.paused = ready && !view.playing && held ? TRUE : FALSE;
  view.track = track;
  view.trackSeconds = trackKnown ? PlayerState.trackSeconds[current] : 0;
  view.shuffle = PlayerState.shuffle != 0 ? TRUE : FALSE;
  view.continuousPlay = PlayerState.continuousPlay != 0 ? TRUE : FALSE;
  view.discId = ready ? PlayerState.discId : 0;
  if (titlesStale) {
    ReadTitles();
    titlesStale = false;
  }
  PublishPlayerView(&view);
}
