// The player's side of `dump state` and `expect state`: every field of PlayerState under its
// own name, in the order the record declares them. Linked into spindex-scenario only.
#include "core/player_state.h"
#include "scenario/state.h"

void scenario::DescribeState(StateWriter& out) {
  const PlayerStateFields& s = PlayerState;
  out.Field("discReady", s.discReady);
  out.Field("trackCount", s.trackCount);
  out.Field("trackSeconds", s.trackSeconds);
  out.Field("discSeconds", s.discSeconds);
  out.Field("discId", s.discId);
  out.Field("programOrder", s.programOrder);
  out.Field("programLength", s.programLength);
  out.Field("shuffleOrder", s.shuffleOrder);
  out.Field("shuffle", s.shuffle);
  out.Field("continuousPlay", s.continuousPlay);
  out.Field("playIndex", s.playIndex);
  out.Field("nextIndex", s.nextIndex);
  out.Field("currentTrack", s.currentTrack);
  out.Field("isPlaying", s.isPlaying);
  out.Field("playRequested", s.playRequested);
  out.Field("pausePosition", s.pausePosition);
  out.Field("resyncIndex", s.resyncIndex);
  out.Field("deviceOpen", s.deviceOpen);
  out.Field("openError", s.openError);
  out.Field("deviceId", s.deviceId);
  out.Field("retryTicks", s.retryTicks);
  out.Field("miniMode", s.miniMode);
  out.Field("modeSwitchPending", s.modeSwitchPending);
  out.Field("miniOnTop", s.miniOnTop);
  out.Field("mainDialog", s.mainDialog);
  out.Field("miniWindow", s.miniWindow);
  out.Field("programDialog", s.programDialog);
  out.Field("titleDialog", s.titleDialog);
}
