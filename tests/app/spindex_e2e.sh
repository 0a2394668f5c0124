#!/usr/bin/env bash
# End-to-end run of the player on the demo disc, on an X server without a window manager, driven
# with xdotool: Play, Next, Pause, Play, a drag of the caption, and Exit from the menu with the
# keyboard. Sound goes to a WAV file; the track number is read from the digits' pixels.
#
# Usage: with_xvfb.sh spindex_e2e.sh PATH_TO_SPINDEX DATA_DIR SYSTEM_DIR
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

player=$1
e2e_folder
player_pid=""

e2e_dump() {
  echo "--- SPINDEX.INI"
  cat "$XDG_CONFIG_HOME/spindex/SPINDEX.INI" 2>/dev/null || true
}

need_display
player_env "$2" "$3"

window=""
find_window() { window=$(xdotool search --name '^Brisolo CD-Player$' | head -n1) && [ -n "$window" ]; }
start_player() {
  "$player" >"$work/out" 2>"$work/err" &
  player_pid=$!
  wait_for 100 find_window || fail "no window named 'Brisolo CD-Player'"
}

# Prints "X Y" of the window's top left corner.
position() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y"
}

shot() { import -window root "$work/shot.png"; }

# Prints the colours of a column of h pixels from x, y of the last screenshot, one a line.
column() {
  convert "$work/shot.png" -crop "1x$3+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-Fa-f]\{6\}'
}

# The client area's top on the screen: its first row is the button-shadow grey, the second
# white, below the menu bar.
client_top() {
  local x=$1 y=$2 row=0 previous="" colour
  shot
  while read -r colour; do
    if [ "$previous" = "#808080" ] && [ "$colour" = "#FFFFFF" ]; then
      echo $((y + row - 1))
      return 0
    fi
    previous=$colour
    row=$((row + 1))
  done < <(column "$((x + 30))" "$y" 80)
  return 1
}

# A checksum of the track-number digits (controls 107 and 108: 14, 28 and 25, 28 in dialog units,
# 9 x 15 each, 20 x 15 together), from a fresh screenshot.
digits() {
  shot
  convert "$work/shot.png" -crop "$((20 * 6 / 4))x$((15 * 13 / 8))+$((cx + 14 * 6 / 4))+$((cy + 28 * 13 / 8))" \
    -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# Clicks a control at dialog units x, y of size w, h (base units 6 x 13).
click_du() {
  xdotool mousemove --sync $((cx + ($1 + $3 / 2) * 6 / 4)) $((cy + ($2 + $4 / 2) * 13 / 8)) click 1
}

grows() {
  local before
  before=$(wav_size)
  sleep 0.6
  [ "$(wav_size)" -gt "$before" ]
}

# Drags the window by its caption from x, y (its top left corner) by dx, dy.
drag() {
  local grab_x=$(($1 + 60)) grab_y=$(($2 + 8)) step
  xdotool mousemove --sync "$grab_x" "$grab_y"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  for step in 1 2 3 4; do
    xdotool mousemove --sync $((grab_x + $3 * step / 4)) $((grab_y + $4 * step / 4))
    sleep 0.1
  done
  sleep 0.2
  xdotool mouseup 1
}
moved_to() { read -r x y < <(position) && [ "$x" -eq "$1" ] && [ "$y" -eq "$2" ]; }

ended() { ! kill -0 "$player_pid" 2>/dev/null; }
# Waits for the player to end with status 0.
wait_exit() {
  wait_for 50 ended || fail "the player is still running after $1"
  local status=0
  wait "$player_pid" || status=$?
  player_pid=""
  [ "$status" -eq 0 ] || fail "the player exited with status $status after $1"
}

# The stored position is the client origin less the border, the caption and the menu bar.
expect_stored() {
  local expected="StandardCDPlayerPosition=$(($1 + 1 - 1)),$(($2 - 20 - 18 - 1))"
  grep -qx -- "$expected" "$XDG_CONFIG_HOME/spindex/SPINDEX.INI" || fail "SPINDEX.INI lacks $expected"
}

start_player
read -r x0 y0 < <(position)
wait_for 30 client_top "$x0" "$y0" >/dev/null || fail "no client area found below the menu bar"
cx=$((x0 + 1))
cy=$(client_top "$x0" "$y0")

before=$(digits)
click_du 25 84 36 15  # Play
wait_for 50 grows || fail "the WAV file does not grow after Play"
sleep 0.5
[ "$(loudest)" -gt 1000 ] || fail "only silence was played"

click_du 171 14 36 15  # next entry
changed() { [ "$(digits)" != "$before" ]; }
wait_for 50 changed || fail "the track digits did not change after Next"

click_du 70 84 36 15  # Pause
sleep 0.5
paused() { ! grows; }
wait_for 30 paused || fail "the WAV file still grows after Pause"
click_du 25 84 36 15  # Play
wait_for 50 grows || fail "the WAV file does not grow after Play following Pause"

drag "$x0" "$y0" 60 40
wait_for 50 moved_to $((x0 + 60)) $((y0 + 40)) || fail "window at $(position), expected $((x0 + 60)) $((y0 + 40))"
read -r x1 y1 < <(position)
top1=$(client_top "$x1" "$y1") || fail "no client area after the move"

# Exit: Alt opens the menu bar, O the Options menu, E its Exit item.
sleep 0.3
xdotool key alt
sleep 0.3
xdotool key o
sleep 0.3
xdotool key e
wait_exit "Exit"
expect_stored "$x1" "$top1"

# The next run starts at the stored position; a termination signal closes the window as Exit
# does, so a move made then is stored too.
stored=$(sed -n 's/^StandardCDPlayerPosition=//p' "$XDG_CONFIG_HOME/spindex/SPINDEX.INI")
start_player
wait_for 50 moved_to "${stored%,*}" "${stored#*,}" || fail "second run at $(position), stored $stored"
read -r x2 y2 < <(position)
drag "$x2" "$y2" -40 -20
wait_for 50 moved_to $((x2 - 40)) $((y2 - 20)) || fail "window at $(position) after the second drag"
top2=$(client_top $((x2 - 40)) $((y2 - 20))) || fail "no client area after the second move"
kill -TERM "$player_pid"
wait_exit "SIGTERM"
expect_stored $((x2 - 40)) "$top2"

# The faces the first run's fontconfig chose were remembered; a run that takes a remembered face
# (here a copy of one, to tell the two apart) has fontconfig asked again once its window shows,
# and the file holds fontconfig's answer again.
faces="$XDG_CACHE_HOME/spindex/faces"
original=$(awk -F'\t' 'NR == 2 { print $5 }' "$faces")
[ -f "$original" ] || fail "no face file remembered in $faces"
cp "$original" "$work/copy.ttf"
size=$(stat -c %s "$work/copy.ttf")
mtime=$(stat -c %.9Y "$work/copy.ttf")
awk -F'\t' -v OFS='\t' -v from="$original" -v to="$work/copy.ttf" -v size="$size" \
  -v mtime="${mtime/./}" '$5 == from { $5 = to; $8 = size; $9 = mtime } { print }' \
  "$faces" >"$work/faces" && mv "$work/faces" "$faces"
grep -qF "$work/copy.ttf" "$faces" || fail "the remembered face was not replaced"
start_player
remembered_again() { ! grep -qF "$work/copy.ttf" "$faces" && grep -qF "$original" "$faces"; }
wait_for 100 remembered_again || fail "fontconfig's answer was not remembered again: $(cat "$faces")"
kill -TERM "$player_pid"
wait_exit "SIGTERM"
echo "spindex e2e: ok"
