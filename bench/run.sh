#!/usr/bin/env bash
# Builds a Release tree and runs every benchmark: the micro-benchmarks that exist in
# bench/micro, then the process benchmarks of the platform demo program and of the player
# (start-up time against the minimal SDL2 program, idle CPU, peak memory) and the player's mode
# switch, under a private Xvfb server, and the waits of the program on a stalling playback helper.
#
# Usage: bench/run.sh [BUILD_DIR]    (default: build-bench beside this folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

# Warnings do not stop a measurement; the test build is where they fail.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSPINDEX_WERROR=OFF >/dev/null
cmake --build "$build" -j4

if [ -d "$build/bench/micro" ]; then
  for exe in "$build"/bench/micro/*; do
    if [ -f "$exe" ] && [ -x "$exe" ]; then
      echo "== $(basename "$exe")"
      "$exe"
    fi
  done
fi

# The player itself with the folders the build tree's wrapper (run-spindex) would give it: the
# shell that runs the wrapper would count as the player's start-up (about 2.5 ms here).
export SPINDEX_DATA_DIR="$build/share/spindex" SPINDEX_SYSTEM_DIR="$build/lib/spindex"
player="$build/app/spindex"

echo "== process: the platform demo"
python3 "$root/bench/process/procbench.py" all "$build/tools/demo/spindex-demo" \
  --reference "$build/bench/minimal_sdl/minimal_sdl"
echo "== process: the player"
python3 "$root/bench/process/procbench.py" all "$player" \
  --reference "$build/bench/minimal_sdl/minimal_sdl"
echo "== process: the player with MPRIS on a private session bus"
python3 "$root/bench/process/procbench.py" bus-startup "$player"
python3 "$root/bench/process/procbench.py" idle "$player" --bus
python3 "$root/bench/process/procbench.py" keys "$player"
echo "== helper: the program's calls while the playback helper is stopped every 5 s"
"$build/bench/helper/helper_stall" 60
echo "== helper: CPU while the demo disc plays in the helper, against SDL audio streaming alone"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$build/bench/helper/playback_cpu" 30 2>/dev/null
echo "== process: the player with 100,000 stored discs (about 44 MB of SPINDEX.INI)"
python3 "$root/bench/process/procbench.py" startup "$player" \
  --reference "$build/bench/minimal_sdl/minimal_sdl" --database 100000 \
  --generator "$build/bench/discdb/make-discdb"
python3 "$root/bench/process/procbench.py" rss "$player" --database 100000 \
  --generator "$build/bench/discdb/make-discdb"
echo "== process: switching between the mini and the standard window"
python3 "$root/bench/process/modeswitch.py" "$build/app/spindex" "$build/share/spindex" \
  "$build/lib/spindex"
