#!/usr/bin/env bash
# The player and its playback helper on an X server, the sound through SDL's disk audio:
# - the helper stopped (SIGSTOP) while the disc plays: the window still takes keys, opens its
#   menu and repaints;
# - the disc image moved or deleted while it plays: silence soon after, never more of the disc.
#
# Usage: with_xvfb.sh helper_e2e.sh PATH_TO_SPINDEX DATA_DIR SYSTEM_DIR
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

player=$1
data_dir=$2
system_dir=$3
top=$(mktemp -d)
work=""
player_pid=""
stopped_helper=""

cleanup() {
  [ -z "$stopped_helper" ] || kill -CONT "$stopped_helper" 2>/dev/null || true
  stop_processes "$player_pid"
  rm -rf "$top"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- player stderr" >&2
  cat "$work/err" >&2 2>/dev/null || true
  exit 1
}

[ -n "${DISPLAY:-}" ] || { echo "no X server: run under with_xvfb.sh" >&2; exit 1; }

# A fresh private environment in $top/$1 with the sound in $work/out.raw (44.1 kHz, 16 bits,
# stereo) and the player started on it, its window in $window.
start() {
  work="$top/$1"
  mkdir "$work"
  player_env "$data_dir" "$system_dir"
  unset SPINDEX_AUDIO_WAV
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"
  "$player" >"$work/out" 2>"$work/err" &
  player_pid=$!
  wait_for 100 exists 'Brisolo CD-Player' || fail "no player window"
  window=$(window_named 'Brisolo CD-Player')
}
raw_size() { stat -c %s "$work/out.raw" 2>/dev/null || echo 0; }
# The largest absolute sample of the sound from byte $1 on.
loudest_from() {
  python3 - "$work/out.raw" "$1" <<'PY'
import array, sys
data = array.array('h', open(sys.argv[1], 'rb').read()[int(sys.argv[2]) // 4 * 4:])
print(max((abs(s) for s in data), default=0))
PY
}
sounding() { [ "$(loudest_from $(($(raw_size) - 44100)))" -gt 0 ]; }
helper_up() { [ -n "$(helper_pids)" ]; }
# Play has the keyboard focus when the player starts.
play() {
  xdotool key --window "$window" space
  wait_for 50 helper_up || fail "no helper after Play"
  wait_for 50 sounding || fail "no sound after Play"
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
stop_player() {
  stop_processes "$player_pid"
  player_pid=""
}

case_name="helper stopped"
start stalled
play
stopped_helper=$(helper_pids)
kill -STOP "$stopped_helper"
sleep 0.5
longest=0
for attempt in 1 2 3 4 5; do
  xdotool key alt
  sleep 0.3
  begin=$(now_ms)
  xdotool key o
  wait_for 50 popup_at || fail "the Options menu did not open with the helper stopped"
  took=$(($(now_ms) - begin))
  [ "$took" -le "$longest" ] || longest=$took
  xdotool key Escape Escape
  wait_for 20 bash -c '! xwininfo -root -children | grep -q "(has no name): (\"spindex\""' ||
    fail "the menu did not close"
  # Unmapped and mapped again, the window must paint itself: more than its background colour.
  xdotool windowunmap --sync "$window" windowmap --sync "$window"
  sleep 0.2
  xdotool windowfocus --sync "$window"
  colours=$(import -window "$window" -format '%k' info:)
  [ "$colours" -gt 4 ] || fail "the window did not repaint ($colours colours)"
done
# Key to menu as seen from here (two xdotool runs and the polls of xwininfo included).
echo "menu opened within $longest ms with the helper stopped"
[ "$longest" -lt 1000 ] || fail "the menu took $longest ms"
kill -CONT "$stopped_helper"
stopped_helper=""
stop_player

for change in moved deleted; do
  case_name="image $change while playing"
  start "$change"
  play
  case $change in
    moved) mv "$work/demo.cue" "$work/elsewhere.cue" ;;
    deleted) rm "$work/demo.cue" "$work/demo.bin" ;;
  esac
  at=$(raw_size)
  sleep 2
  # A poll of the image and the helper's look at its files, a quarter of a second each, and
  # what the audio device holds: from 1 s after the change on, nothing but silence.
  loud=$(loudest_from $((at + 176400)))
  [ "$loud" -eq 0 ] || fail "sound after the image was $change (loudest sample $loud)"
  stop_player
done
echo "helper_e2e: all passed"
