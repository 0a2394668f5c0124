#!/usr/bin/env bash
# The libraries the player opens on first use instead of linking them: neither the player nor
# its playback helper names one as needed, and with one missing the feature says so and the
# player goes on. A stub library of the same name without its functions stands in for a missing
# one (STUBS/NAME/NAME, put first on the library path).
#   the player on the demo disc without libcue: one line on stderr once the window shows, no
#     disc, the window still there;
#   the Look up button without libdiscid, then without libcurl: a message box names the library.
#
# Usage: with_xvfb.sh run_time_libraries_e2e.sh PLAYER HELPER SCENARIO_RUNNER STUBS DATA_DIR \
#          SYSTEM_DIR LIBCUE LIBDISCID LIBCURL ALL_RUN_TIME_LIBRARIES...
set -euo pipefail
# shellcheck source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh"

player=$1 helper=$2 runner=$3 stubs=$4 data_dir=$5 system_dir=$6
libcue=$7 libdiscid=$8 libcurl=$9
shift 9
e2e_folder
player_pid=""

need_display
player_env "$data_dir" "$system_dir"
unset DBUS_SESSION_BUS_ADDRESS

for binary in "$player" "$helper"; do
  needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || fail "readelf lists nothing $binary needs"
  for library in "$@"; do
    if grep -qxF "$library" <<<"$needed"; then fail "$binary is linked with $library"; fi
  done
done

LD_LIBRARY_PATH="$stubs/$libcue" SPINDEX_FIRST_FRAME=1 "$player" 2>"$work/err" &
player_pid=$!
wait_for 150 grep -q "^first-frame " "$work/err" || fail "the player shows no window without $libcue"
wait_for 50 grep -qF "spindex: $libcue cannot be loaded: " "$work/err" ||
  fail "nothing says that $libcue is missing"
grep -qF "; CUE sheets cannot be read" "$work/err" || fail "the line does not say what is lost"
sleep 1
kill -0 "$player_pid" 2>/dev/null || fail "the player ended without $libcue"
stop_processes "$player_pid"
player_pid=""

mkdir "$work/scenario"
for library in "$libdiscid" "$libcurl"; do
  out=$(cd "$work/scenario" &&
    LD_LIBRARY_PATH="$stubs/$library" "$runner" "$(dirname "$0")/lookup_without_library.scn" \
      2>"$work/err") || fail "the scenario without $library failed: $out"
  grep -qF "message \"Look up\" \"This disc cannot be looked up: $library cannot be loaded: " \
    <<<"$out" || fail "no message box names $library: $out"
done
echo "run-time libraries: none linked; libcue, libdiscid and libcurl missing are said"
