#!/usr/bin/env bash
# The player on a private session bus, driven as a desktop's media keys and sound panel drive it
# (dbus-send), on the demo disc. MODE is
#   standard  PlayPause, Next, Seek, a title edited in the Program dialog, Shuffle, Quit: the sound,
#             the read-outs, the buttons and the menu's check mark change as clicks change them,
#             and the properties and signals say so;
#   mini      the same transport in the mini window;
#   nobus     no session bus: one line on stderr, and the player plays as before.
#
# Usage: with_xvfb.sh mpris_e2e.sh PATH_TO_SPINDEX DATA_DIR SYSTEM_DIR MODE
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

player=$1
mode=$4
e2e_folder
player_pid=""
bus_pid=""
monitor_pid=""
cover_pid=""

e2e_processes="player_pid monitor_pid bus_pid cover_pid"
e2e_label=$mode
e2e_dump() {
  echo "--- signals"
  tail -n 40 "$work/signals" 2>/dev/null || true
}

need_display
player_env "$2" "$3"
unset DBUS_SESSION_BUS_ADDRESS

name=org.mpris.MediaPlayer2.spindex
path=/org/mpris/MediaPlayer2
iface=org.mpris.MediaPlayer2.Player
call() { dbus-send --session --print-reply --reply-timeout=5000 --dest=$name $path "$iface.$1" "${@:2}"; }
get() { call_props Get "string:$iface" "string:$1"; }
call_props() { dbus-send --session --print-reply --reply-timeout=5000 --dest=$name $path "org.freedesktop.DBus.Properties.$1" "${@:2}"; }
set_property() { call_props Set "string:$iface" "string:$1" "$2" >/dev/null; }
# The value of a property as dbus-send prints it, on one line.
value() { get "$1" 2>/dev/null | tail -n +2 | tr -s ' \n' ' '; }
is() { [[ "$(value "$1")" == *"$2"* ]]; }
expect_property() {
  wait_for 50 is "$1" "$2" || fail "$1 is '$(value "$1")', expected '$2' $3"
}
# A PropertiesChanged or other signal naming $1 arrived since line $2 of the signal log.
signalled() { tail -n +"$2" "$work/signals" | grep -q -- "$1"; }
signal_mark() { wc -l <"$work/signals"; }

grows() {
  local before
  before=$(wav_size)
  sleep 0.5
  [ "$(wav_size)" -gt "$before" ]
}
loud() { [ "$(loudest)" -gt 1000 ]; }

# A checksum of a rectangle of the screen: W H X Y.
region() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$1x$2+$3+$4" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}
changed_from() { [ "$(region "${@:2}")" != "$1" ]; }

if [ "$mode" = nobus ]; then
  "$player" >"$work/out" 2>"$work/err" &
  player_pid=$!
  wait_for 100 exists 'Brisolo CD-Player' || fail "no player window"
  main=$(window_named 'Brisolo CD-Player')
  wait_for 50 focused "$main" || fail "the window does not have the keyboard focus"
  sleep 0.3
  xdotool key space  # the focused Play button
  wait_for 50 grows || fail "no sound after Play without a bus"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "session bus" "$work/err" ||
    fail "expected one line about the session bus on stderr"
  echo "mpris e2e ($mode): ok"
  exit 0
fi

session_bus || fail "no private session bus"
dbus-monitor --session "type='signal',path='$path'" >"$work/signals" 2>/dev/null &
monitor_pid=$!
args=()
[ "$mode" = mini ] && args=(Mini)
"$player" "${args[@]}" >"$work/out" 2>"$work/err" &
player_pid=$!
wait_for 100 exists 'Brisolo CD-Player' || fail "no player window"
main=$(window_named 'Brisolo CD-Player')
read -r wx wy _ < <(geometry "$main")
expect_property PlaybackStatus '"Stopped"' "at the start"
root_value() { call_props Get string:org.mpris.MediaPlayer2 "string:$1" | tail -n1 | tr -s ' '; }
[ "$(root_value DesktopEntry)" = ' variant string "io.github.spindex"' ] || fail "DesktopEntry is $(root_value DesktopEntry)"
[ "$(root_value Identity)" = ' variant string "Spindex"' ] || fail "Identity is $(root_value Identity)"

# The client area: below the one-pixel border, the caption and (standard) the menu bar. The
# Play button and the track read-out, in pixels of the dialog units' 6 x 13 base.
if [ "$mode" = standard ]; then
  cx=$((wx + 1)) cy=$((wy + 1 + 20 + 18))
  play_button=(54 24 $((cx + 37)) $((cy + 136)))
  track_readout=(30 24 $((cx + 21)) $((cy + 45)))
else
  cx=$((wx + 1)) cy=$((wy + 13))
  play_button=(20 20 "$cx" "$cy")
  track_readout=(70 20 "$cx" $((cy + 20)))
fi
idle_play=$(region "${play_button[@]}")
first_track=$(region "${track_readout[@]}")

mark=$(signal_mark)
call PlayPause >/dev/null || fail "PlayPause"
wait_for 50 grows || fail "no sound after PlayPause"
wait_for 30 loud || fail "only silence after PlayPause"
expect_property PlaybackStatus '"Playing"' "after PlayPause"
wait_for 30 signalled '"Playing"' "$mark" || fail "no PropertiesChanged for PlaybackStatus"
wait_for 30 changed_from "$idle_play" "${play_button[@]}" || fail "the Play button looks as before after PlayPause"
playing_play=$(region "${play_button[@]}")

mark=$(signal_mark)
call Next >/dev/null || fail "Next"
expect_property Metadata 'xesam:trackNumber" variant int32 2' "after Next"
wait_for 30 signalled 'int32 2' "$mark" || fail "no PropertiesChanged for the track change"
wait_for 30 changed_from "$first_track" "${track_readout[@]}" || fail "the track read-out did not change after Next"

call PlayPause >/dev/null
expect_property PlaybackStatus '"Paused"' "after the second PlayPause"
paused() { ! grows; }
wait_for 30 paused || fail "the sound goes on after PlayPause while playing"
wait_for 30 changed_from "$playing_play" "${play_button[@]}" || fail "the Play button looks as while playing after the pause"
call PlayPause >/dev/null
wait_for 50 grows || fail "no sound after PlayPause while paused"

if [ "$mode" = standard ]; then
  # Volume: the sound after the change is half as loud as the second before it, the value is
  # kept in the settings file, and the property says so.
  sleep 1
  set_at=$(wav_size)
  mark=$(signal_mark)
  set_property Volume variant:double:0.5 || fail "setting Volume"
  expect_property Volume 'double 0.5' "after setting it"
  wait_for 30 signalled '"Volume"' "$mark" || fail "no PropertiesChanged for Volume"
  later() { [ "$(wav_size)" -gt $((set_at + 2 * 176400)) ]; }
  wait_for 50 later || fail "the sound stopped after the volume change"
  before_volume=$(loudest $((set_at - 176400)) 176400)
  after_volume=$(loudest $((set_at + 176400 / 5)) 176400)
  [ $((after_volume * 100)) -ge $((before_volume * 40)) ] && [ $((after_volume * 100)) -le $((before_volume * 60)) ] ||
    fail "loudest sample $before_volume before the volume change, $after_volume after"
  grep -qx "Volume=500" "$XDG_CONFIG_HOME/spindex/SPINDEX.INI" || fail "the volume is not kept in SPINDEX.INI"

  # Seek: the position moves on by about the offset, and Seeked says so (the second track is
  # 13 s long: the seek stays inside it).
  # (Once a poll has seen the disc play: a seek before that holds the position, as the seek bar
  # does then.)
  position() { value Position | grep -o '[0-9]\+' | tail -n1; }
  resumed_at=$(position)
  past() { [ "$(position)" -ge $(($1 + 1000000)) ]; }
  wait_for 30 past "$resumed_at" || fail "the position does not move on after the resume"
  before=$(position)
  mark=$(signal_mark)
  call Seek int64:4000000 >/dev/null
  wait_for 30 signalled "member=Seeked" "$mark" || fail "no Seeked after Seek"
  after=$(position)
  [ "$after" -ge $((before + 3000000)) ] || fail "Position $before then $after after Seek +4 s"
  expect_property Metadata 'xesam:trackNumber" variant int32 2' "after Seek"

  # A title given in the Program dialog (the second track, the one playing) reaches Metadata.
  mark=$(signal_mark)
  wait_for 50 focused "$main" || fail "the standard window does not have the keyboard focus"
  xdotool key alt+o
  wait_for 50 popup_at >/dev/null || fail "Alt+O opened no menu"
  xdotool key p
  wait_for 50 exists "Program CD" || fail "no Program dialog"
  wait_for 50 focused "$(window_named 'Program CD')" || fail "the Program dialog has no focus"
  xdotool key alt+s
  wait_for 50 exists "Set Track Title" || fail "no Set Track Title dialog"
  wait_for 50 focused "$(window_named 'Set Track Title')" || fail "the Set Track Title dialog has no focus"
  xdotool key Return
  sleep 0.3
  xdotool type "Bus Title"
  xdotool key alt+d
  wait_for 50 gone "Set Track Title" || fail "Set Track Title still open"
  xdotool key Return  # OK
  wait_for 50 gone "Program CD" || fail "Program dialog still open"
  expect_property Metadata 'xesam:title" variant string "Bus Title"' "after the title was edited"
  wait_for 30 signalled '"Bus Title"' "$mark" || fail "no PropertiesChanged for the edited title"

  # Shuffle from the bus puts the menu's check mark where the menu item would.
  # The left of the open menu (where the check marks go), once two pictures of it agree; the
  # menu is closed again before it returns.
  menu_closed() { ! popup_at >/dev/null; }
  options_menu() {
    wait_for 100 menu_closed || return 1
    wait_for 100 focused "$main" || return 1
    xdotool key alt+o
    wait_for 100 popup_at >/dev/null || return 1
    read -r px py < <(popup_at)
    local shot previous=""
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      sleep 0.2
      shot=$(region 20 80 "$px" "$py")
      [ "$shot" = "$previous" ] && break
      previous=$shot
    done
    xdotool key Escape Escape
    echo "$shot"
  }
  unshuffled=$(options_menu) || fail "no Options menu"
  mark=$(signal_mark)
  set_property Shuffle variant:boolean:true || fail "setting Shuffle"
  expect_property Shuffle 'boolean true' "after setting it"
  wait_for 30 signalled 'Shuffle' "$mark" || fail "no PropertiesChanged for Shuffle"
  shuffled=$(options_menu) || fail "no Options menu after Shuffle"
  [ "$shuffled" != "$unshuffled" ] || fail "the Options menu looks the same after Shuffle"
  set_property Shuffle variant:boolean:false
  expect_property Shuffle 'boolean false' "after clearing it"
  [ "$(options_menu)" = "$unshuffled" ] || fail "the Options menu differs after Shuffle off again"
  set_property LoopStatus variant:string:None
  expect_property LoopStatus '"None"' "after setting it"
fi

# Raise brings the window before another program's window that covers it.
above_the_cover() {
  xwininfo -root -children | grep -E '"(xmessage|Brisolo CD-Player)"' | head -n1 | grep -q Brisolo
}
xmessage -geometry 700x500+0+0 "cover" 2>/dev/null &
cover_pid=$!
wait_for 50 exists xmessage || fail "no covering window"
! above_the_cover || fail "the covering window is not above the player"
dbus-send --session --print-reply --reply-timeout=5000 --dest=$name $path org.mpris.MediaPlayer2.Raise >/dev/null ||
  fail "Raise"
wait_for 30 above_the_cover || fail "the player is still covered after Raise"

call_quit() { dbus-send --session --print-reply --dest=$name $path org.mpris.MediaPlayer2.Quit >/dev/null; }
call_quit || fail "Quit"
ended() { ! kill -0 "$player_pid" 2>/dev/null; }
wait_for 50 ended || fail "the player is still running after Quit"
status=0
wait "$player_pid" || status=$?
player_pid=""
[ "$status" -eq 0 ] || fail "the player exited with status $status after Quit"
echo "mpris e2e ($mode): ok"
