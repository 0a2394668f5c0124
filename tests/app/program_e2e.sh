#!/usr/bin/env bash
# End-to-end run of the Program dialog on the demo disc, on an X server without a window manager,
# driven with xdotool: the disc and a track named with the keyboard, a play list built with the
# mouse, OK (storing the titles the disc carries for the other tracks, and its identity), and the
# names read back from a second opening; a third opening is cancelled. Then look-ups against a
# local server: one that takes 5 s to answer with two releases (the dialog keeps taking keys; the
# second release is chosen and stored), and one that never answers (the time-out message).
#
# Usage: with_xvfb.sh program_e2e.sh PATH_TO_SPINDEX DATA_DIR SYSTEM_DIR
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

player=$1
e2e_folder
player_pid=""

server_pid=""

e2e_processes="player_pid server_pid"
# The profile file's name is compared without regard to case: find it by listing the folder.
ini_file() { find "$XDG_CONFIG_HOME/spindex" -maxdepth 1 -iname spindex.ini -print -quit 2>/dev/null; }

e2e_dump() {
  echo "--- $(ini_file)"
  cat -A "$(ini_file)" 2>/dev/null || true
}

need_display
player_env "$2" "$3"

# The disc's section is named by the sum over tracks n of n times the track's length in whole
# seconds, in 16-bit signed arithmetic, printed unsigned. The lengths come from the cue sheet's
# INDEX 01 lines and the image's size (2352 bytes a frame, 75 frames a second). The section also
# records the disc's MusicBrainz id: the SHA-1 of the first and last track numbers and the 100
# offsets (lead-out first, each start 150 frames after the image's), in base64 with ._- for +/=.
# The tracks' own titles are the sheet's TITLE lines.
read -r disc_id mb_id < <(python3 - "$work/demo.cue" "$work/demo.bin" <<'PY'
import base64, hashlib, os, re, sys
starts = []
for line in open(sys.argv[1]):
    m = re.match(r"\s*INDEX 01 (\d+):(\d+):(\d+)", line)
    if m:
        mm, ss, ff = map(int, m.groups())
        starts.append((mm * 60 + ss) * 75 + ff)
ends = starts[1:] + [os.path.getsize(sys.argv[2]) // 2352]
total = 0
for n, (start, end) in enumerate(zip(starts, ends), 1):
    term = (((end - start) // 75) * n) & 0xFFFF
    total += term - 0x10000 if term >= 0x8000 else term
offsets = [ends[-1] + 150] + [s + 150 for s in starts] + [0] * (99 - len(starts))
text = "%02X%02X" % (1, len(starts)) + "".join("%08X" % o for o in offsets)
digest = base64.b64encode(hashlib.sha1(text.encode()).digest()).decode()
print(total % 2**32, digest.translate(str.maketrans("+/=", "._-")))
PY
)
mapfile -t own_titles < <(sed -n 's/^    TITLE "\(.*\)"/\1/p' "$work/demo.cue")

# Exits 0 when the only disc section (a name of digits) of the profile file is [$disc_id] and
# holds exactly the given KEY=VALUE lines, values compared with their trailing blanks; else says
# what differs.
check_disc() {
  python3 - "$(ini_file)" "$disc_id" "$@" <<'PY'
import re, sys
path, disc, expected = sys.argv[1], sys.argv[2], sys.argv[3:]
sections, current = {}, None
for line in open(path, encoding="utf-8").read().split("\n"):
    line = line.rstrip("\r")
    m = re.fullmatch(r"\[(.*)\]", line)
    if m:
        current = sections.setdefault(m.group(1), [])
    elif current is not None and "=" in line:
        current.append(line)
discs = [name for name in sections if name.isdigit()]
if discs != [disc]:
    sys.exit(f"disc sections {discs}, expected [{disc}]")
got, want = sorted(sections[disc]), sorted(expected)
if got != want:
    sys.exit(f"[{disc}] holds {got!r}, expected {want!r}")
PY
}

# Keys of the tracks that keep the titles the disc carries.
untouched=("Track 03=${own_titles[2]}" "Track 04=${own_titles[3]}" "Track 05=${own_titles[4]}")

# Clicks the middle of the Program dialog's control at x, y of size w, h (dialog units), shifted by
# dx, dy pixels; cx, cy is the dialog's client origin.
# Moving and clicking go to the server in order; no --sync, which waits forever when the pointer
# is already there.
click_control() {
  local x=$(($(du_x "$1") + $(du_x "$3") / 2 + ${5:-0})) y=$(($(du_y "$2") + $(du_y "$4") / 2 + ${6:-0}))
  xdotool mousemove $((cx + x)) $((cy + y)) click 1
}

# The list boxes (15, 77 and 159, 77, 87 x 48) have one-pixel borders and 13-pixel rows.
click_row() { xdotool mousemove $((cx + $(du_x "$1") + 30)) $((cy + $(du_y 77) + 1 + 13 * $2 + 6)) click 1; }
click_track() { click_row 15 "$1"; }
click_entry() { click_row 159 "$1"; }

# The number of the play list's first five rows that show anything on their white ground, from a
# fresh screenshot: a row's mean colour is white only when the row is empty.
play_rows() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "120x65+$((cx + $(du_x 159) + 4))+$((cy + $(du_y 77) + 1))" +repage \
    -scale '1x5!' -depth 8 txt:- | grep -v '^#' | grep -vc '#FFFFFF' || true
}
rows_are() { [ "$(play_rows)" -eq "$1" ]; }
expect_rows() { wait_for 50 rows_are "$1" || fail "the play list shows $(play_rows) entries after $2, expected $1"; }

ended() { ! kill -0 "$player_pid" 2>/dev/null; }

# Alt+O opens the Options menu from the keyboard and P, the letter of "&Program...", takes it;
# the P must not also reach the dialog's title edit.
program_by_keyboard() {
  wait_for 50 focused "$main" || fail "the standard window does not have the keyboard focus"
  xdotool key alt+o
  wait_for 50 popup_at >/dev/null || fail "Alt+O opened no menu"
  xdotool key p
}

open_program() {
  wait_for 50 exists "Program CD" || fail "no window named 'Program CD' after $1"
  dialog=$(window_named "Program CD")
  dialog_client "$dialog" 263 162
  cx=$ox
  cy=$oy
  wait_for 50 focused "$dialog" || fail "the Program dialog does not have the keyboard focus"
}

close_program() {
  wait_for 50 gone "Program CD" || fail "the Program dialog is still open after $1"
}

# Alt+S, Set title: the Set Track Title dialog opens over the Program dialog, on the first track.
open_set_title() {
  xdotool key alt+s
  wait_for 50 exists "Set Track Title" || fail "no window named 'Set Track Title' after Alt+S"
  local title
  title=$(window_named "Set Track Title")
  dialog_client "$title" 203 74
  wait_for 50 focused "$title" || fail "the Set Track Title dialog does not have the keyboard focus"
}
# Alt+D, Done; the keyboard goes back to the Program dialog.
close_set_title() {
  xdotool key alt+d
  wait_for 50 gone "Set Track Title" || fail "the Set Track Title dialog is still open after Done"
  wait_for 50 focused "$dialog" || fail "the Program dialog does not have the keyboard focus after Done"
}

# The look-up server: MusicBrainz answers for the demo disc with two releases after 5 s; CDDB is
# never asked. The rules are read again at each request, so a later phase can change them.
python3 - "$work/releases.json" "$mb_id" <<'PY'
import json, sys
def release(title, date, tracks):
    return {"title": title, "date": date, "artist-credit": [{"name": "The Test Tones"}],
            "media": [{"format": "CD", "discs": [{"id": sys.argv[2]}],
                       "tracks": [{"title": t} for t in tracks]}]}
answer = {"id": sys.argv[2], "releases": [
    release("Tones", "1999", ["One", "Two", "Three", "Four", "Five"]),
    release("Tones Remastered", "2009", ["Uno", "Dos", "Tres", "Cuatro", "Cinco"])]}
json.dump(answer, open(sys.argv[1], "w"))
PY
routes="$work/routes.json"
echo "[{\"match\": \"/ws/2/discid/$mb_id\", \"file\": \"$work/releases.json\", \"delay\": 5}]" >"$routes"
python3 "$(dirname "$0")/../discinfo/lookup_server.py" "$routes" "$work/requests.log" >"$work/port" &
server_pid=$!
wait_for 50 test -s "$work/port" || fail "the look-up server did not start"
server="http://127.0.0.1:$(head -n1 "$work/port")"
mkdir -p "$XDG_CONFIG_HOME/spindex"
printf '[Disc lookup]\nMusicBrainz=%s\nCDDB=%s/cddb.cgi\n' "$server" "$server" \
  >"$XDG_CONFIG_HOME/spindex/spindex.ini"

"$player" >"$work/out" 2>"$work/err" &
player_pid=$!
wait_for 100 exists "Brisolo CD-Player" || fail "no window named 'Brisolo CD-Player'"
main=$(window_named "Brisolo CD-Player")

# First opening, from the keyboard. The title edit has the focus with the disc's own title
# selected, so typing replaces it.
program_by_keyboard
open_program "Alt+O, P"
xdotool type "Night Drive"

# The second track is named in the Set Track Title dialog: Enter there is Next.
open_set_title
xdotool key Return
xdotool type "Second Song"
close_set_title

# The play list, with the mouse: the fifth track once, the second twice, then the second entry
# removed. Each step waits until the list shows its result, so that the player has taken the
# clicks before the next one. (Two track-list notifications less than 3 ms apart add the selected
# tracks as a double click does; clicks taken in one burst by a busy player could be that close.)
expect_rows 5 "opening"
click_control 205 141 41 14  # Clear all
expect_rows 0 "Clear all"
click_track 4
click_control 115 89 32 14  # Add
expect_rows 1 "adding the fifth track"
click_track 1
click_control 115 89 32 14
expect_rows 2 "adding the second track"
# Away from the last click, which would otherwise make a double click.
click_control 115 89 32 14 8 3
expect_rows 3 "adding the second track again"
click_entry 1
click_control 159 141 41 14  # Remove
expect_rows 2 "Remove"

click_control 200 5 41 14  # OK
close_program "OK"
first=("title=Night Drive" "Track 01=${own_titles[0]}" "Track 02=Second Song" "${untouched[@]}"
       "playlist=4 1 " "discid=$mb_id")
wait_for 30 check_disc "${first[@]}" >/dev/null || fail "after OK: $(check_disc "${first[@]}" 2>&1)"

# Second opening, with the mouse: Options on the menu bar (below the one-pixel border and the
# 20-pixel caption), then its first item.
read -r mx my _ < <(geometry "$main")
xdotool mousemove $((mx + 1 + 20)) $((my + 20 + 9)) click 1
wait_for 50 popup_at >/dev/null || fail "a click on Options opened no menu"
read -r px py < <(popup_at)
xdotool mousemove $((px + 30)) $((py + 10)) click 1
open_program "Options, Program..."

# What the dialog shows is read back through the clipboard of the player's edits: the title
# edit's text (selected on opening) is copied into the first track's title, and the second
# track's title (selected when the Set Track Title dialog shows it) into the disc title. OK then
# stores the two names swapped, which only text shown exactly as stored can give.
xdotool key ctrl+c
open_set_title
xdotool key ctrl+v
xdotool key Return
xdotool key ctrl+c
close_set_title
click_control 13 25 156 12  # the title edit
xdotool key ctrl+a ctrl+v
click_control 200 5 41 14
close_program "OK"
# The play list is unchanged.
second=("title=Second Song" "Track 01=Night Drive" "Track 02=Second Song" "${untouched[@]}"
        "playlist=4 1 " "discid=$mb_id")
wait_for 30 check_disc "${second[@]}" >/dev/null ||
  fail "after the second OK: $(check_disc "${second[@]}" 2>&1)"

# Third opening, cancelled after a change: nothing is stored.
program_by_keyboard
open_program "Alt+O, P (third opening)"
xdotool type "Discarded"
click_control 200 23 41 14  # Cancel
close_program "Cancel"

# Fourth opening: Look up. While the server takes its time the caption says so and the title edit
# keeps taking keys, each painted at once; then the choice of two releases, the second taken.
[ ! -s "$work/requests.log" ] || fail "a look-up request before Look up was pressed"
program_by_keyboard
open_program "Alt+O, P (fourth opening)"
xdotool key alt+l
wait_for 30 exists "Program CD - Looking up..." || fail "no 'Looking up...' in the caption after Alt+L"
click_control 13 25 156 12
latencies=()
for _ in 1 2 3 4 5; do
  ms=$(python3 "$(dirname "$0")/../e2e/paint_latency.py" W $((cx + $(du_x 13))) $((cy + $(du_y 25))) \
    "$(du_x 156)" "$(du_y 12)") || fail "a key typed during the look-up was not painted within 2 s"
  latencies+=("$ms")
done
echo "key painted during a look-up after (ms): ${latencies[*]}"
exists "Program CD - Looking up..." || fail "the look-up ended before the server answered"
wait_for 100 exists "Choose a Release" || fail "no choice of releases after the answer"
xdotool key Down Return
wait_for 30 gone "Choose a Release" || fail "the choice of releases is still open"
wait_for 30 exists "Program CD" || fail "the caption did not come back after the look-up"
click_control 200 5 41 14
close_program "OK after the look-up"
looked_up=("title=Tones Remastered" "Track 01=Uno" "Track 02=Dos" "Track 03=Tres" "Track 04=Cuatro"
           "Track 05=Cinco" "playlist=4 1 " "discid=$mb_id")
wait_for 30 check_disc "${looked_up[@]}" >/dev/null ||
  fail "after the look-up and OK: $(check_disc "${looked_up[@]}" 2>&1)"
grep -q "/ws/2/discid/$mb_id?inc=recordings+artist-credits&fmt=json spindex/" "$work/requests.log" ||
  fail "the request was not the disc's with the player's user agent: $(cat "$work/requests.log")"

# Fifth opening: a server that never answers. After the 10 s limit a message says so; the dialog
# is then cancelled and nothing changes.
echo '[{"match": "/", "hang": true}]' >"$routes"
program_by_keyboard
open_program "Alt+O, P (fifth opening)"
xdotool key alt+l
wait_for 30 exists "Program CD - Looking up..." || fail "no 'Looking up...' in the caption (fifth opening)"
python3 "$(dirname "$0")/../e2e/paint_latency.py" W $((cx + $(du_x 13))) $((cy + $(du_y 25))) \
  "$(du_x 156)" "$(du_y 12)" >/dev/null || fail "the dialog took no key while the server was silent"
wait_for 150 exists "Look up" || fail "no message after the look-up timed out"
xdotool key Return
wait_for 30 gone "Look up" || fail "the time-out message is still open"
wait_for 30 exists "Program CD" || fail "the caption did not come back after the time-out"
xdotool key Escape
close_program "Escape after the time-out"
second=("${looked_up[@]}")

wait_for 50 focused "$main" || fail "the standard window does not have the keyboard focus after Cancel"
xdotool key alt+F4
wait_for 50 ended || fail "the player is still running after Alt+F4"
status=0
wait "$player_pid" || status=$?
player_pid=""
[ "$status" -eq 0 ] || fail "the player exited with status $status after Alt+F4"
check_disc "${second[@]}" || fail "after Cancel and the exit the disc section changed"
echo "program e2e: ok"
