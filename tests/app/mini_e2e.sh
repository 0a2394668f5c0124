#!/usr/bin/env bash
# End-to-end run of the mini window on the demo disc, on an X server without a window manager,
# driven with xdotool: a drag of the small caption, the minimize box as a push button, Play, and
# the switch to the standard window from the system menu while the disc plays, with the sound
# going on across the switch. Sound goes to a WAV file.
#
# Without a window manager a minimized window stays on the screen: what shows the minimize is
# the request to iconify it that SDL sends to the root window (WM_CHANGE_STATE, watched with
# xev), and that the window takes no clicks while minimized. The restore is what a window
# manager would do: setting and clearing _NET_WM_STATE_HIDDEN, which SDL reports as a restore.
#
# Usage: with_xvfb.sh mini_e2e.sh PATH_TO_SPINDEX DATA_DIR SYSTEM_DIR
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

player=$1
e2e_folder
player_pid=""
xev_pid=""
sampler_pid=""

e2e_processes="player_pid xev_pid sampler_pid"

need_display
player_env "$2" "$3"

# Requests sent to the root window, where a window manager would take them.
xev -root -event substructure >"$work/xev" 2>/dev/null &
xev_pid=$!

window=""
find_window() { window=$(xdotool search --name '^Brisolo CD-Player$' | head -n1) && [ -n "$window" ]; }

at() { read -r x y _ < <(geometry "$window") && [ "$x" -eq "$1" ] && [ "$y" -eq "$2" ]; }

grows() {
  local before
  before=$(wav_size)
  sleep 0.5
  [ "$(wav_size)" -gt "$before" ]
}

iconify_requests() { grep -c "WM_CHANGE_STATE" "$work/xev" || true; }

"$player" Mini >"$work/out" 2>"$work/err" &
player_pid=$!
wait_for 100 find_window || fail "no window named 'Brisolo CD-Player'"
read -r x0 y0 w0 h0 < <(geometry "$window")
[ "$w0" -eq 122 ] && [ "$h0" -eq 52 ] || fail "the mini window is $w0 x $h0, expected 122 x 52"
mini=$window

# The small caption is 12 pixels high inside the one-pixel border: the system-menu box from
# (1, 1) to (12, 12), the minimize box from (110, 1) to (121, 13), the client area from row 13.
sleep 0.5
xdotool mousemove --sync $((x0 + 60)) $((y0 + 6))
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4; do
  xdotool mousemove --sync $((x0 + 60 + 15 * step)) $((y0 + 6 + 10 * step))
  sleep 0.1
done
sleep 0.2
xdotool mouseup 1
x1=$((x0 + 60))
y1=$((y0 + 40))
wait_for 30 at "$x1" "$y1" || fail "after the caption drag the window is at $(geometry "$window"), expected $x1 $y1"

# Pressed on the minimize box and released outside it: nothing.
xdotool mousemove --sync $((x1 + 115)) $((y1 + 6))
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove --sync $((x1 + 60)) $((y1 + 30))
sleep 0.2
xdotool mouseup 1
sleep 0.5
[ "$(iconify_requests)" -eq 0 ] || fail "a release outside the minimize box minimized the window"

# Pressed and released on it: minimized.
xdotool mousemove --sync $((x1 + 115)) $((y1 + 6))
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
minimized() { [ "$(iconify_requests)" -eq 1 ]; }
wait_for 20 minimized || fail "a release on the minimize box did not minimize the window"
grep -q "window $(printf '0x%x' "$window"),.*WM_CHANGE_STATE" <(tr -d '\n' <"$work/xev" | sed 's/ClientMessage/\n/g') ||
  fail "the iconify request names another window"

# Minimized, the window takes no click on Play.
# (No --sync: it waits for a motion, and the pointer is already there the second time.)
play() { xdotool mousemove $((x1 + 1 + 10)) $((y1 + 13 + 10)) sleep 0.1 click 1; }
play
sleep 1
[ "$(wav_size)" -le 44 ] || fail "the minimized window played on a click"

xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN
sleep 0.3
xprop -id "$window" -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_ABOVE
sleep 0.5
play
wait_for 50 grows || fail "the WAV file does not grow after Play in the restored window"

# The WAV file's size every 20 ms, with the time, while the window is switched.
(while :; do echo "$(date +%s.%N) $(wav_size)"; sleep 0.02; done) >"$work/sizes" &
sampler_pid=$!
sleep 1

# The system menu drops down from its box; the third item from the end is the standard window.
xdotool mousemove --sync $((x1 + 6)) $((y1 + 6)) click 1
sleep 0.5
xdotool key Up Up Up
sleep 0.3
switch_size=$(wav_size)
switch_time=$(date +%s.%N)
xdotool key Return
standard_window() { find_window && [ "$window" != "$mini" ]; }
wait_for 50 standard_window || fail "no standard window after the switch"
sleep 1.5
kill "$sampler_pid"
wait "$sampler_pid" 2>/dev/null || true
sampler_pid=""

read -r xs ys ws hs < <(geometry "$window")
[ "$ws" -eq 335 ] && [ "$hs" -eq 227 ] || fail "the standard window is $ws x $hs, expected 335 x 227"
[ "$(xdotool search --name '^Brisolo CD-Player$' | wc -l)" -eq 1 ] || fail "more than one main window"
# The menu bar below the 20-pixel caption: white with dark text.
import -window root "$work/shot.png"
bar=$(convert "$work/shot.png" -crop "$((ws - 2))x18+$((xs + 1))+$((ys + 21))" -depth 8 txt:- |
  grep -o '#[0-9A-F]\{6\}' | sort | uniq -c | sort -rn)
echo "$bar" | head -n1 | grep -q '#FFFFFF' || fail "no white menu bar below the caption: $bar"
echo "$bar" | grep -q '#000000' || fail "no text in the menu bar"

# Across the switch the WAV file grew at the real-time rate (176400 bytes a second) in every
# half second, and holds the disc's samples from the start of play with nothing left out or
# repeated.
python3 - "$work/sizes" "$switch_time" "$SPINDEX_AUDIO_WAV" "$work/demo.bin" "$switch_size" <<'PY' ||
import sys
sizes_file, switch_time, wav_path, bin_path, switch_size = sys.argv[1:]
switch_time = float(switch_time)
samples = [tuple(map(float, line.split())) for line in open(sizes_file) if len(line.split()) == 2]

def size_at(t):
    return max((s for when, s in samples if when <= t), default=0)

problems = []
for start in (-1.0, -0.5, 0.0, 0.5, 1.0):
    a, b = switch_time + start, switch_time + start + 0.5
    rate = (size_at(b) - size_at(a)) / 0.5
    if rate < 0.6 * 176400:
        problems.append(f"{rate:.0f} bytes/s from {start:+.1f} s to {start + 0.5:+.1f} s")

wav = open(wav_path, "rb").read()
data_at = wav.find(b"data") + 8
data = wav[data_at:]
disc = open(bin_path, "rb").read()
if data_at < 8 or len(data) < 3 * 176400:
    problems.append(f"only {len(data)} bytes of sound")
else:
    # Play starts at frame 1 of the first track: the sound is the disc from one sector on.
    start = 2352
    if data != disc[start:start + len(data)]:
        first = next(i for i in range(len(data)) if data[i] != disc[start + i])
        problems.append(f"the sound differs from the disc at byte {first} of {len(data)}")
around = int(switch_size) - data_at
block = data[max(0, around - 22050 * 4):around + 22050 * 4]
loudest = max(abs(int.from_bytes(block[i:i + 2], "little", signed=True)) for i in range(0, len(block) - 1, 2))
if loudest < 1000:
    problems.append(f"silence around the switch (loudest sample {loudest})")
if problems:
    print("; ".join(problems))
    sys.exit(1)
PY
  fail "the sound across the switch"

kill -TERM "$player_pid"
ended() { ! kill -0 "$player_pid" 2>/dev/null; }
wait_for 50 ended || fail "the player is still running after SIGTERM"
status=0
wait "$player_pid" || status=$?
player_pid=""
[ "$status" -eq 0 ] || fail "the player exited with status $status"
echo "mini e2e: ok"
