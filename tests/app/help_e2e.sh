#!/usr/bin/env bash
# End-to-end run of the help the player shows, on an X server without a window manager: the
# keyword search of the player's help, whose list holds more keywords than it has rows, gets a
# scroll bar that moves the rows; the Quick Tips box lines up its four bullets; and the help
# files describe the boxes the windows have.
#
# Usage: with_xvfb.sh help_e2e.sh PATH_TO_SPINDEX DATA_DIR SYSTEM_DIR
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

player=$1
e2e_folder
player_pid=""

need_display
player_env "$2" "$3"

# Counts the pixels of colour $5 (#RRGGBB) in the screen rectangle x, y, width, height.
count_colour() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$3x$4+$1+$2" -depth 8 txt:- | grep -ci -- "$5" || true
}

# Prints the leftmost column of dark pixels of each run of rows that holds any, in the screen
# rectangle x, y, width, height: one line a run, top first.
dark_runs() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- | python3 -c '
import re, sys
rows = {}
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): \(\s*(\d+),\s*(\d+),\s*(\d+)", line)
    if m and max(map(int, m.group(3, 4, 5))) < 64:
        x, y = int(m.group(1)), int(m.group(2))
        rows[y] = min(x, rows.get(y, x))
run = None
for y in range(max(rows, default=-1) + 2):
    if y in rows:
        run = rows[y] if run is None else min(run, rows[y])
    elif run is not None:
        print(run)
        run = None
'
}

"$player" Standard >"$work/out" 2>"$work/err" &
player_pid=$!
wait_for 100 exists "Brisolo CD-Player" || fail "no window named 'Brisolo CD-Player'"
main=$(window_named "Brisolo CD-Player")
read -r mx my _ < <(geometry "$main")

# Opens the Help menu of the menu bar (its title at 92, 28 in the window) and chooses the item of
# mnemonic $1.
help_menu() {
  xdotool mousemove $((mx + 92)) $((my + 28)) click 1
  wait_for 50 popup_at || fail "the Help menu did not open"
  xdotool key "$1"
}

help_menu s
wait_for 50 exists "Help - Spindex CD Player" || fail "no help window"
helpwin=$(window_named "Help - Spindex CD Player")
# The help window has a sizing frame of 4 pixels and a caption of 18 + 1 below it. In its client
# area, left of the window's own 17-pixel scroll bar, the keyword list starts at 8, 82 with rows
# of 16 pixels, 6 of them at this size; the list ends 8 pixels before the client area's right
# edge, and its scroll bar is the 17 pixels before that.
read -r hx hy hw _ < <(geometry "$helpwin")
cx=$((hx + 4))
cy=$((hy + 4 + 19))
list_right=$((cx + hw - 8 - 17 - 8))
bar_left=$((list_right - 17))
list_top=$((cy + 82))
bar_shown() { [ "$(count_colour $((bar_left + 2)) $((list_top + 1)) 13 94 '#C0C0C0')" -gt $((13 * 94 / 2)) ]; }
first_highlighted() { [ "$(count_colour $((cx + 10)) $((list_top + 2)) 100 12 '#000080')" -gt 100 ]; }
none_highlighted() { [ "$(count_colour $((cx + 10)) "$list_top" 100 96 '#000080')" -eq 0 ]; }
wait_for 50 bar_shown || fail "no scroll bar beside the keyword list"
# The selected first keyword is highlighted; one click on the bar's down arrow scrolls it out of
# view, where a click on a row would have selected that row instead.
wait_for 50 first_highlighted || fail "the first keyword is not highlighted"
xdotool mousemove $((bar_left + 8)) $((list_top + 96 - 5)) click 1
wait_for 50 none_highlighted || fail "the down arrow did not scroll the list"
xdotool key alt+F4
wait_for 50 gone "Help - Spindex CD Player" || fail "the help window did not close"

# Help > About ..., then QuickTips.
wait_for 50 focused "$main" || fail "the keyboard did not come back to the player"
help_menu a
wait_for 50 exists "About Brisolo CD-Player" || fail "no About box"
wait_for 50 focused "$(window_named "About Brisolo CD-Player")" || fail "the About box has no keyboard"
xdotool key alt+q
wait_for 50 exists "Quick Tips" || fail "no Quick Tips box"
dialog_client "$(window_named "Quick Tips")" 258 170
# The bullets stand between the page's frame (8 units) and the texts (27 units).
bullets=()
four_bullets() {
  mapfile -t bullets < <(dark_runs $((ox + $(du_x 10))) $((oy + $(du_y 12))) \
    $(($(du_x 26) - $(du_x 10))) "$(du_y 120)")
  [ "${#bullets[@]}" -eq 4 ]
}
wait_for 50 four_bullets || fail "found ${#bullets[@]} bullets, expected 4: ${bullets[*]}"
for b in "${bullets[@]}"; do
  [ "$b" -eq "${bullets[0]}" ] || fail "the bullets start at columns ${bullets[*]}, not one"
done
xdotool key Return
wait_for 50 gone "Quick Tips" || fail "the Quick Tips box did not close"

# The help files the player reads describe the windows as they are: one box at the right of the
# mini window's caption, and no close box on the help window.
mini_topic=$(strings "$SPINDEX_DATA_DIR/help/spindex.hlp" | sed -n '/^The mini window is/,/^Press F1/p')
[ -n "$mini_topic" ] || fail "no mini window topic in spindex.hlp"
if grep -qi "maximize" <<<"$mini_topic"; then fail "the mini window topic speaks of a maximize box"; fi
grep -q "minimize box at the right" <<<"$mini_topic" || fail "the mini window topic does not name its box"
if strings "$SPINDEX_DATA_DIR/help/winhelp.hlp" | grep -qi "close box"; then
  fail "How to Use Help speaks of a close box"
fi
echo "help_e2e: passed"
