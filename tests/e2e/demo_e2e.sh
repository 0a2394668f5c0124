#!/usr/bin/env bash
# End-to-end run of the platform demo on an X server without a window manager, driven with
# xdotool: drag the caption, click a panel, press a key, check pixels of a screenshot, close
# with Alt+F4.
#
# Usage: with_xvfb.sh demo_e2e.sh PATH_TO_SPINDEX_DEMO [SCALE]
# With SCALE (the host's whole scale factor, default 1) every native window is SCALE times the
# platform's window; screen positions below are native pixels, the demo's lines platform pixels.
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

demo=$1
k=${2:-1}
work=$(mktemp -d)
demo_pid=""

cleanup() {
  if [ -n "$demo_pid" ] && kill -0 "$demo_pid" 2>/dev/null; then kill -9 "$demo_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- demo stdout" >&2
  cat "$work/out" >&2 2>/dev/null || true
  echo "--- demo stderr" >&2
  cat "$work/err" >&2 2>/dev/null || true
  exit 1
}

has_line() { grep -qx -- "$1" "$work/out"; }

[ -n "${DISPLAY:-}" ] || fail "no X server: run under with_xvfb.sh"
export XDG_CONFIG_HOME="$work/config"
export SDL_AUDIODRIVER=dummy
export SPINDEX_SCALE=$k
mkdir -p "$XDG_CONFIG_HOME"

"$demo" >"$work/out" 2>"$work/err" &
demo_pid=$!

window=""
find_window() { window=$(xdotool search --name '^Spindex demo$' | head -n1) && [ -n "$window" ]; }
wait_for 100 find_window || fail "no window named 'Spindex demo'"

# Prints "X Y" of the native window's top left corner.
position() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y"
}

# Prints the colour of a screen pixel as #RRGGBB (from a fresh screenshot).
pixel() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}' | head -n1
}

read -r x0 y0 < <(position)

# Drag the caption by (+60, +40): press left of the title, move in steps, release.
grab_x=$((x0 + 60 * k))
grab_y=$((y0 + 8 * k))
xdotool mousemove --sync "$grab_x" "$grab_y"
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4; do
  xdotool mousemove --sync $((grab_x + 15 * step)) $((grab_y + 10 * step))
  sleep 0.1
done
sleep 0.2
xdotool mouseup 1
sleep 0.3

moved_to_target() { read -r x y < <(position) && [ "$x" -eq $((x0 + 60)) ] && [ "$y" -eq $((y0 + 40)) ]; }
wait_for 50 moved_to_target || fail "window at $(position), expected $((x0 + 60)) $((y0 + 40))"
read -r x1 y1 < <(position)

# The last "moved" line gives the client area's origin on the screen: just inside the frame
# and below the caption.
moved=$(grep '^moved ' "$work/out" | tail -n1)
[ -n "$moved" ] || fail "no moved line"
read -r _ cx cy <<<"$moved"
left=$((x1 / k))
top=$((y1 / k))
[ "$cx" -gt "$left" ] && [ "$cx" -le $((left + 8)) ] || fail "client left $cx not just inside window left $left"
[ "$cy" -gt $((top + 10)) ] && [ "$cy" -le $((top + 40)) ] || fail "client top $cy not below a caption at $top"

# Panel 2 sits at client (140, 20), 100 x 70; clicking it toggles it from yellow to red.
panel_x=$((k * (cx + 140 + 50)))
panel_y=$((k * (cy + 20 + 35)))
[ "$(pixel "$panel_x" "$panel_y")" = "#FFFF00" ] || fail "panel 2 is not yellow before the click"
xdotool mousemove --sync "$panel_x" "$panel_y" click 1
wait_for 50 has_line "clicked 102" || fail "no 'clicked 102' line"
panel_red() { [ "$(pixel "$panel_x" "$panel_y")" = "#FF0000" ]; }
wait_for 30 panel_red || fail "panel 2 did not turn red: $(pixel "$panel_x" "$panel_y")"

xdotool key a
wait_for 50 has_line "key 65" || fail "no 'key 65' line"

# The client background far from panels and text, and the active caption left of the title.
background=$(pixel $((k * (cx + 370))) $((k * (cy + 200))))
[ "$background" = "#008080" ] || fail "client background is $background, expected #008080"
caption=$(pixel $((x1 + 50 * k)) $((y1 + 6 * k)))
[ "$caption" = "#000080" ] || fail "caption is $caption, expected #000080"

xdotool key alt+F4
ended() { ! kill -0 "$demo_pid" 2>/dev/null; }
wait_for 50 ended || fail "the demo is still running after Alt+F4"
status=0
wait "$demo_pid" || status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "the demo exited with status $status"
has_line "exit" || fail "no 'exit' line"
echo "demo e2e at scale $k: ok"
