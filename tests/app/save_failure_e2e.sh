#!/usr/bin/env bash
# The player with something other than a file in place of SPINDEX.INI or system.ini, on an X
# server: it starts without waiting on the thing; a setting changed and saved at Exit that cannot
# be written gives one message box naming the file and the reason, one line on standard error,
# and an exit status that is not 0; the thing in the file's place is left as it was.
#
# Usage: with_xvfb.sh save_failure_e2e.sh PATH_TO_SPINDEX DATA_DIR SYSTEM_DIR
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

player=$1
data_dir=$2
system_dir=$3
top=$(mktemp -d)
work=""
player_pid=""

cleanup() {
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

window=""
find_named() { window=$(xdotool search --name "$1" | head -n1) && [ -n "$window" ]; }
ended() { ! kill -0 "$player_pid" 2>/dev/null; }
# Waits for the player to end and prints its exit status.
exit_status() {
  wait_for 100 ended || fail "the player is still running after $1"
  local status=0
  wait "$player_pid" || status=$?
  player_pid=""
  echo "$status"
}
menu_keys() {
  local key
  for key in alt "$@"; do
    sleep 0.3
    xdotool key "$key"
  done
}

# Puts a FIFO, a folder or a dangling link at path.
make_thing() {
  case $1 in
    fifo) mkfifo "$2" ;;
    folder) mkdir "$2" ;;
    link) ln -s "$work/gone.ini" "$2" ;;
  esac
}
thing_is() {
  case $1 in
    fifo) [ -p "$2" ] ;;
    folder) [ -d "$2" ] && [ -z "$(ls -A "$2")" ] ;;
    link) [ -L "$2" ] && [ ! -e "$work/gone.ini" ] ;;
  esac
}

# kind  reason on standard error
while read -r kind reason; do
  case_name="$kind as SPINDEX.INI"
  work="$top/$kind-settings"
  mkdir "$work"
  player_env "$data_dir" "$system_dir"
  mkdir -p "$XDG_CONFIG_HOME/spindex"
  ini="$XDG_CONFIG_HOME/spindex/SPINDEX.INI"
  make_thing "$kind" "$ini"
  "$player" >"$work/out" 2>"$work/err" &
  player_pid=$!
  wait_for 100 find_named '^Brisolo CD-Player$' || fail "no player window"
  menu_keys o h  # Options, Shuffle: a setting to save at Exit
  menu_keys o e  # Options, Exit
  wait_for 100 find_named '^Cannot Save$' || fail "no message box about the failed save"
  box=$window
  name=$(xdotool getwindowname "$box")
  [ "$(xdotool search --name '^Cannot Save$' | wc -l)" -eq 1 ] || fail "more than one box"
  xdotool key Return
  status=$(exit_status "the box was answered")
  [ "$status" -ne 0 ] || fail "exit status 0 after a failed save"
  lines=$(grep -c "cannot save $ini: $reason\$" "$work/err" || true)
  [ "$lines" -eq 1 ] || fail "$lines lines about $ini: $reason, expected 1 (box '$name')"
  thing_is "$kind" "$ini" || fail "the $kind in place of SPINDEX.INI was changed"
  stop_processes
done <<'CASES'
folder Is a directory
link No such file or directory
fifo Not a regular file
CASES

# In place of system.ini the thing must not hold up the start: the player's window comes (after
# a box about system.ini, if the driver's set-up tried to write it), and SIGTERM ends the player.
for kind in fifo folder link; do
  case_name="$kind as system.ini"
  work="$top/$kind-system"
  mkdir "$work"
  player_env "$data_dir" "$system_dir"
  mkdir -p "$XDG_CONFIG_HOME/spindex"
  make_thing "$kind" "$XDG_CONFIG_HOME/spindex/system.ini"
  "$player" >"$work/out" 2>"$work/err" &
  player_pid=$!
  started() { find_named '^Brisolo CD-Player$' || find_named '^Cannot Save$'; }
  wait_for 100 started || fail "neither a window nor a box within 10 s"
  if [ "$(xdotool getwindowname "$window")" = "Cannot Save" ]; then
    xdotool key Return
    wait_for 100 find_named '^Brisolo CD-Player$' || fail "no player window after the box"
  fi
  kill -TERM "$player_pid"
  exit_status "SIGTERM" >/dev/null
  thing_is "$kind" "$XDG_CONFIG_HOME/spindex/system.ini" || fail "system.ini's $kind was changed"
  stop_processes
done
echo "save failure e2e: ok"
