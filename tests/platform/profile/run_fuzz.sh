#!/usr/bin/env bash
# Runs the profile reader's fuzz target for SECONDS seconds, starting from the committed corpus.
# New inputs go to BUILD_DIR/profile_fuzz/corpus, crashes to BUILD_DIR/profile_fuzz/ (copy a crash
# into corpus/ once it is fixed, so that it stays a regression case).
# Exits 0 when no crash was found, 77 when BUILD_DIR has no fuzz target (it is built by clang only).
set -euo pipefail
if (($# != 2)); then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
fuzz=$build/tests/platform/profile/profile_fuzz
if [[ ! -x $fuzz ]]; then
  echo "no $fuzz: configure a build with -DCMAKE_CXX_COMPILER=clang++ to fuzz" >&2
  exit 77
fi
work=$build/profile_fuzz
mkdir -p "$work/corpus"
exec "$fuzz" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" \
  "$work/corpus" "$here/corpus"
