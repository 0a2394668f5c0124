#!/usr/bin/env bash
# Builds the player and starts it (on the demo disc when no drive is there). Extra arguments go
# to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target spindex
exec build/run-spindex "$@"
