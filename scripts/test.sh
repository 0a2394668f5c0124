#!/usr/bin/env bash
# Builds everything from nothing and runs every test: the normal build, the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets, and the layering check.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh test

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

echo "== layering: the program sees only the platform headers"
if grep -rnE '#\s*include\s*[<"](SDL|ft2build|freetype|fontconfig|cdio)' \
    core shell display discdb caption kovactrl 2>/dev/null; then
  echo "a program folder includes a library header directly" >&2
  exit 1
fi

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINDEX_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== build with AddressSanitizer and UndefinedBehaviorSanitizer"
# The benchmarks measure the normal build; the sanitizer build leaves them out.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSPINDEX_SANITIZE=ON -DSPINDEX_TESTS=ON -DSPINDEX_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp" \
  ctest --output-on-failure -j "$jobs" -LE e2e)

echo "== fuzzing (clang, libFuzzer)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINDEX_TESTS=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target profile_fuzz journal_fuzz saved_index_fuzz image_fuzz rc_fuzz help_fuzz cue_fuzz protocol_fuzz
tests/platform/profile/run_fuzz.sh "$root/build-fuzz" 60
for target in resource/image_fuzz resource/rc_fuzz help/help_fuzz cdaudio/protocol_fuzz; do
  work="$root/build-fuzz/${target#*/}"
  mkdir -p "$work/corpus"
  "build-fuzz/tests/platform/$target" -max_total_time=20 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "tests/platform/${target%/*}/data"
done
mkdir -p build-fuzz/journal_fuzz/corpus
build-fuzz/tests/platform/profile/journal_fuzz -max_total_time=20 -print_final_stats=1 \
  -artifact_prefix="$root/build-fuzz/journal_fuzz/" build-fuzz/journal_fuzz/corpus tests/platform/profile/journal_seeds
mkdir -p build-fuzz/saved_index_fuzz/corpus
build-fuzz/tests/platform/profile/saved_index_fuzz -max_total_time=20 -print_final_stats=1 \
  -artifact_prefix="$root/build-fuzz/saved_index_fuzz/" build-fuzz/saved_index_fuzz/corpus
cmake --build build-fuzz -j "$jobs" --target discinfo_fuzz
mkdir -p build-fuzz/discinfo_fuzz/corpus
build-fuzz/tests/discinfo/discinfo_fuzz -max_total_time=20 -print_final_stats=1 \
  -artifact_prefix="$root/build-fuzz/discinfo_fuzz/" build-fuzz/discinfo_fuzz/corpus tests/discinfo/fuzz_seeds

# libcue reports each syntax error on standard error, closed for the run (the fuzzer's own
# reports still show), and keeps what it allocated for a sheet it refuses.
mkdir -p build-fuzz/cue_fuzz/corpus
LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp" \
  build-fuzz/tests/platform/cdaudio/cue_fuzz -max_total_time=20 -print_final_stats=1 -close_fd_mask=2 \
  -artifact_prefix="$root/build-fuzz/cue_fuzz/" build-fuzz/cue_fuzz/corpus tests/platform/cdaudio/data

echo "== all tests passed"
