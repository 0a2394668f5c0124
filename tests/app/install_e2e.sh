#!/usr/bin/env bash
# The installed player: the desktop entry and the metainfo validate, the icons have their sizes,
# the manual page formats cleanly; then a DESTDIR installation is started under Xvfb with none of
# the player's variables set, and finds its demo disc and its playback helper (Play on the
# keyboard makes sound through the installed helper) and its help file (F1 opens it).
#
# Usage: with_xvfb.sh install_e2e.sh BUILD_DIR
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

build=$1
e2e_folder
player_pid=""
root="$work/root"
id=io.github.spindex

need_display
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"

share="$root/usr/share"
desktop-file-validate "$share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$work/as.log" ||
  fail "the metainfo does not validate: $(cat "$work/as.log")"
for size in 16 22 24 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format '%wx%h %[channels]' "$icon" 2>/dev/null)" = "${size}x${size} srgba" ] ||
    fail "icon $icon is not a ${size} px image with transparency: $(identify "$icon" 2>&1)"
done
grep -qx "StartupWMClass=spindex" "$share/applications/$id.desktop" || fail "no StartupWMClass"
warnings=$(groff -man -ww -z "$share/man/man1/spindex.1" 2>&1) || fail "the manual page: $warnings"
[ -z "$warnings" ] || fail "the manual page: $warnings"
grep -q "GNU GENERAL PUBLIC LICENSE" "$share/doc/spindex/LICENSE" || fail "no LICENSE installed"

# The session's own variables only: display, home and runtime folder, and SDL's disk audio so
# the sound can be heard.
mkdir -m 700 "$work/run"
mkdir -p "$work/home"
export XDG_RUNTIME_DIR="$work/run"
sound="$work/sound.raw"
env -i DISPLAY="$DISPLAY" HOME="$work/home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" PATH=/usr/bin:/bin \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" \
  "$root/usr/bin/spindex" >"$work/out" 2>"$work/err" &
player_pid=$!

find_window() { xdotool search --name "^$1\$" >/dev/null 2>&1; }
wait_for 100 find_window 'Brisolo CD-Player' || fail "no player window"
sleep 0.5
# With a disc ready the Play button has the focus.
xdotool key space
sound_size() { stat -c %s "$sound" 2>/dev/null || echo 0; }
sounding() {
  [ "$(sound_size)" -gt 352800 ] && python3 - "$sound" <<'PY'
import sys, array
data = array.array('h', open(sys.argv[1], 'rb').read()[:1 << 20])
sys.exit(0 if max((abs(s) for s in data), default=0) > 1000 else 1)
PY
}
wait_for 100 sounding || fail "no sound from the demo disc after Play (sound file: $(sound_size) bytes)"
installed_helper() { ps -eo args= | grep -qx "$root/usr/lib/spindex/spindex-cdplayd --socket $XDG_RUNTIME_DIR/spindex-cdplayd.sock"; }
installed_helper || fail "the installed helper is not the one playing: $(ps -eo args= | grep cdplayd)"

xdotool key F1
help_window() { xdotool search --name '^Help - ' >/dev/null 2>&1; }
wait_for 50 help_window || fail "F1 opened no help file"
echo "install e2e: ok"
