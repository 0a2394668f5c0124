#!/usr/bin/env bash
# Memory over time: the player plays the demo disc on continuous play for a while,
# and the resident size of the player and of its playback helper is printed at a fixed interval,
# one line each time: seconds since Play, the player's resident and anonymous kB, the helper's
# resident and anonymous kB, and the helper's status (play serial, state, position), which shows
# the play going on. Anonymous memory is what a leak grows; the resident size also counts pages
# of files (the libraries), which the system may drop and read again. Sound goes to SDL's dummy
# driver.
#
# Usage: with_xvfb.sh memory_soak.sh PATH_TO_SPINDEX DATA_DIR SYSTEM_DIR MINUTES [INTERVAL_S]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"

player=$1
minutes=$4
interval=${5:-30}
work=$(mktemp -d)
player_pid=""
cleanup() {
  stop_processes "$player_pid"
  rm -rf "$work"
}
trap cleanup EXIT

[ -n "${DISPLAY:-}" ] || { echo "no X server: run under with_xvfb.sh" >&2; exit 1; }
player_env "$2" "$3"
# Minutes of sound in a WAV file would fill the disk; the dummy driver keeps real-time pace.
unset SPINDEX_AUDIO_WAV
mkdir -p "$XDG_CONFIG_HOME/spindex"
printf '[Position Information]\nContinuousPlay=TRUE\n' >"$XDG_CONFIG_HOME/spindex/SPINDEX.INI"

"$player" >"$work/out" 2>"$work/err" &
player_pid=$!
window=""
find_window() { window=$(xdotool search --name '^Brisolo CD-Player$' | head -n1) && [ -n "$window" ]; }
wait_for 100 find_window || { echo "no player window" >&2; exit 1; }

# The client area's top: the first white row under the button-shadow grey below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
client_top() {
  local row=0 previous="" colour
  import -window root "$work/shot.png"
  while read -r colour; do
    if [ "$previous" = "#808080" ] && [ "$colour" = "#FFFFFF" ]; then
      echo $((Y + row - 1))
      return 0
    fi
    previous=$colour
    row=$((row + 1))
  done < <(convert "$work/shot.png" -crop "1x80+$((X + 31))+$Y" -depth 8 txt:- |
    grep -o '#[0-9A-Fa-f]\{6\}')
  return 1
}
wait_for 30 client_top >/dev/null || { echo "no client area found" >&2; exit 1; }
cy=$(client_top)
# Play: dialog units 25, 84, 36 x 15 (base units 6 x 13).
xdotool mousemove --sync $((X + 1 + (25 + 18) * 6 / 4)) $((cy + (84 + 7) * 13 / 8)) click 1

rss() {
  awk '/^VmRSS:/ { rss = $2 } /^RssAnon:/ { anon = $2 } END { print rss + 0, anon + 0 }' \
    "/proc/$1/status" 2>/dev/null || echo 0 0
}
status() {
  python3 - "$XDG_RUNTIME_DIR/spindex-cdplayd.sock" <<'PY' 2>/dev/null || echo "no helper"
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.settimeout(2)
s.connect(sys.argv[1])
f = s.makefile("rw")
f.write("STATUS\n")
f.flush()
print(" ".join(f.readline().split()[1:4]))
PY
}
helper=""
start=$(date +%s)
end=$((start + minutes * 60))
while :; do
  now=$(date +%s)
  [ -n "$helper" ] || helper=$(helper_pids | head -n1)
  kill -0 "$player_pid" 2>/dev/null || { echo "the player ended" >&2; exit 1; }
  echo "$((now - start)) $(rss "$player_pid") $([ -n "$helper" ] && rss "$helper" || echo 0 0) $(status)"
  [ "$now" -lt "$end" ] || break
  sleep $((interval - ($(date +%s) - start) % interval))
done
