# Shared pieces of the end-to-end scripts, sourced by them.

# Polls a command for up to $1 tenths of a second.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The playback helper outlives the player; this run's helper is the one serving its own socket
# (none before player_env has made the run's folder).
helper_pids() {
  [ -n "${XDG_RUNTIME_DIR:-}" ] || return 0
  ps -eo pid=,args= | awk -v sock="$XDG_RUNTIME_DIR/spindex-cdplayd.sock" '$NF == sock && $(NF-1) == "--socket" { print $1 }'
}

# A private player environment in the folder $work: XDG folders of its own (the runtime folder
# too, so that its playback helper is not shared with another run), a copy of the demo disc of
# its own (the driver holds its disc exclusively, and other tests may be playing the build
# tree's copy at the same time), and the sound into $work/out.wav.
# Usage: player_env DATA_DIR SYSTEM_DIR
player_env() {
  export XDG_CONFIG_HOME="$work/config"
  export XDG_CACHE_HOME="$work/cache"
  export XDG_RUNTIME_DIR="$work/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$XDG_CONFIG_HOME"
  export SPINDEX_DATA_DIR=$1
  export SPINDEX_SYSTEM_DIR=$2
  export SPINDEX_AUDIO_WAV="$work/out.wav"
  cp "$1/demo.cue" "$1/demo.bin" "$work/"
  export SPINDEX_DEMO_DISC="$work/demo.cue"
  export SDL_AUDIODRIVER=dummy
}

# Windows by their exact name; the X keyboard focus.
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -n1; }
exists() { [ -n "$(window_named "$1")" ]; }
gone() { ! exists "$1"; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Prints "X Y WIDTH HEIGHT" of window $1.
geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  echo "$X $Y $WIDTH $HEIGHT"
}

# A menu pop-up is the player's one window without a name; prints its "X Y".
popup_at() {
  xwininfo -root -children | sed -n 's/.*(has no name): ("spindex" "spindex") *[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\).*/\1 \2/p' |
    head -n1 | grep .
}

# The sound file player_env names: its size, and the largest absolute sample of its data, or of
# the $2 bytes of data from byte $1 of the file.
wav_size() { stat -c %s "$SPINDEX_AUDIO_WAV" 2>/dev/null || echo 0; }
loudest() {
  python3 - "$SPINDEX_AUDIO_WAV" "${1:-44}" "${2:-0}" <<'PY'
import sys, array
start, length = int(sys.argv[2]), int(sys.argv[3])
with open(sys.argv[1], 'rb') as f:
    f.seek(max(44, start))
    raw = f.read(length if length > 0 else -1)
data = array.array('h', raw[:len(raw) // 2 * 2])
print(max((abs(s) for s in data), default=0))
PY
}

# A private session bus for this run: DBUS_SESSION_BUS_ADDRESS is set and bus_pid is its
# daemon, for stop_processes.
session_bus() {
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" &
  bus_pid=$!
  wait_for 100 test -s "$work/bus" || return 1
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# The frame of a script: its own folder in $work, removed at exit once the processes whose ids
# are in the variables named by $e2e_processes (player_pid when unset) have been stopped.
e2e_folder() {
  work=$(mktemp -d)
  trap e2e_cleanup EXIT
}
e2e_cleanup() {
  local name pids=()
  for name in ${e2e_processes:-player_pid}; do pids+=("${!name:-}"); done
  stop_processes "${pids[@]}"
  rm -rf "$work"
}

# Says what went wrong (after "FAIL ($e2e_label)" when the script sets one) with the player's
# standard error and what the script's e2e_dump prints, if it has one, and ends the script.
fail() {
  echo "FAIL${e2e_label:+ ($e2e_label)}: $*" >&2
  echo "--- player stderr" >&2
  cat "$work/err" >&2 2>/dev/null || true
  if declare -F e2e_dump >/dev/null; then e2e_dump >&2 || true; fi
  exit 1
}

need_display() { [ -n "${DISPLAY:-}" ] || fail "no X server: run under with_xvfb.sh"; }

# Kills the processes given that still run, and this run's playback helper.
stop_processes() {
  local pid
  for pid in "$@"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill -9 "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  for pid in $(helper_pids); do kill "$pid" 2>/dev/null || true; done
}

# Dialog units to pixels as the dialog manager converts them (rounded to nearest), with the base
# units of the dialogs' 8-point "MS Sans Serif", Liberation Sans at 96 dpi: 6 x 13.
du_x() { echo $((($1 * 6 + 2) / 4)); }
du_y() { echo $((($1 * 13 + 4) / 8)); }

# Sets ox, oy to the client origin of the dialog window $1 of template size $2 x $3 dialog units,
# after checking the window's size. A modal frame is the border and the dialog frame, 1 + 4 pixels
# a side; below the top one come the caption bar (20 - 2 pixels) and its separating line.
dialog_client() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  local want_w=$(($(du_x "$2") + 2 * 5)) want_h=$(($(du_y "$3") + 5 + 18 + 1 + 5))
  if [ "$w" -ne "$want_w" ] || [ "$h" -ne "$want_h" ]; then
    fail "dialog $1 is $w x $h, expected $want_w x $want_h"
  fi
  ox=$((x + 5))
  oy=$((y + 5 + 18 + 1))
}
