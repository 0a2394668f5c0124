#!/usr/bin/env bash
# Writes the disc images the image tests play, all made of the demo disc's samples:
#   named/     the BIN under a name unlike its sheet's, "Album (Disc 1).bin"
#   split/     one BIN per track in a subfolder, one sheet naming them all
#   pregap/    the same BINs, each track's last second before the next as that track's INDEX 00
#              pregap, written at the end of the file before (a track spanning two files)
#   motorola/  the BIN with its samples high byte first, FILE ... MOTOROLA
#   wav/       the whole disc as one WAV file, INDEX 00 one second before each track's INDEX 01
#   flac/      the whole disc as one FLAC file, named with the WAVE type as rippers do
#   aiff/      the whole disc as one AIFF file (samples high byte first in the file)
#   mistyped/  the WAV named with the BINARY type, as some rippers write it
#   data/      a data track first, then the demo disc's tracks in the same BIN
#   missing/   a sheet naming a FLAC that is not there
#   rate/      a FLAC of the same samples marked 48 kHz
#   short/     the disc's first 5 seconds as one FLAC of three tracks, for plays in real time
#   tracks.txt the demo disc's track lengths in frames, one a line
# Usage: make_images.sh DEMO_CUE DEMO_BIN OUT_DIR
set -euo pipefail
cue=$1 bin=$2 out=$3
rm -rf "$out"
mkdir -p "$out"/{named,split/tracks,pregap,motorola,wav,flac,aiff,mistyped,data,missing,rate,short}

frames=$(($(stat -c %s "$bin") / 2352))
# The INDEX 01 of each track, in frames.
mapfile -t starts < <(awk '/INDEX 01/ { split($3, t, ":"); print (t[1] * 60 + t[2]) * 75 + t[3] }' "$cue")
n=${#starts[@]}
lengths=()
for ((i = 0; i < n; i++)); do
  end=$frames
  ((i + 1 < n)) && end=${starts[i + 1]}
  lengths+=($((end - starts[i])))
done

msf() { printf '%02d:%02d:%02d' $(($1 / 4500)) $(($1 / 75 % 60)) $(($1 % 75)); }

# A one-file sheet: FILE name, type, then a track per demo track, with an INDEX 00 pregap of
# $4 frames before each INDEX 01 but the first, every position shifted by $5 frames.
one_file_sheet() {
  echo "TITLE \"Spindex Demo Disc\""
  echo "FILE \"$1\" $2"
  for ((i = 0; i < n; i++)); do
    printf '  TRACK %02d AUDIO\n' $((i + 1 + $3))
    ((i > 0 && $4 > 0)) && echo "    INDEX 00 $(msf $((starts[i] + $5 - $4)))"
    echo "    INDEX 01 $(msf $((starts[i] + $5)))"
  done
}

ln "$bin" "$out/named/Album (Disc 1).bin" 2>/dev/null || cp "$bin" "$out/named/Album (Disc 1).bin"
one_file_sheet "Album (Disc 1).bin" BINARY 0 0 0 >"$out/named/disc.cue"

for ((i = 0; i < n; i++)); do
  name=$(printf '%02d.bin' $((i + 1)))
  dd if="$bin" of="$out/split/tracks/$name" bs=2352 skip="${starts[i]}" count="${lengths[i]}" status=none
  ln "$out/split/tracks/$name" "$out/pregap/$name"
done
{
  for ((i = 0; i < n; i++)); do
    printf 'FILE "tracks/%02d.bin" BINARY\n  TRACK %02d AUDIO\n    INDEX 01 00:00:00\n' $((i + 1)) $((i + 1))
  done
} >"$out/split/disc.cue"
{
  echo "FILE \"01.bin\" BINARY"
  for ((i = 0; i < n; i++)); do
    printf '  TRACK %02d AUDIO\n' $((i + 1))
    ((i > 0)) && printf '    INDEX 00 %s\nFILE "%02d.bin" BINARY\n' "$(msf $((lengths[i - 1] - 75)))" $((i + 1))
    echo "    INDEX 01 00:00:00"
  done
} >"$out/pregap/disc.cue"

dd if="$bin" of="$out/motorola/disc.bin" conv=swab bs=1M status=none
one_file_sheet disc.bin MOTOROLA 0 0 0 >"$out/motorola/disc.cue"

raw=(-t raw -r 44100 -e signed-integer -b 16 -c 2 -L)
sox "${raw[@]}" "$bin" "$out/wav/disc.wav"
one_file_sheet disc.wav WAVE 0 75 0 >"$out/wav/disc.cue"
sox "${raw[@]}" "$bin" "$out/flac/Disc.flac"
one_file_sheet Disc.flac WAVE 0 0 0 >"$out/flac/Disc.cue"
ln "$out/wav/disc.wav" "$out/mistyped/disc.wav"
one_file_sheet disc.wav BINARY 0 0 0 >"$out/mistyped/disc.cue"
sox "${raw[@]}" "$bin" "$out/aiff/disc.aiff"
one_file_sheet disc.aiff AIFF 0 0 0 >"$out/aiff/disc.cue"

{ head -c $((300 * 2352)) /dev/zero | tr '\0' 'Z'; cat "$bin"; } >"$out/data/disc.bin"
{
  echo "FILE \"disc.bin\" BINARY"
  echo "  TRACK 01 MODE1/2352"
  echo "    INDEX 01 00:00:00"
  one_file_sheet disc.bin BINARY 1 0 300 | tail -n +3
} >"$out/data/disc.cue"

one_file_sheet gone.flac WAVE 0 0 0 >"$out/missing/disc.cue"

sox -t raw -r 48000 -e signed-integer -b 16 -c 2 -L "$bin" "$out/rate/disc.flac"
one_file_sheet disc.flac WAVE 0 0 0 >"$out/rate/disc.cue"

sox "${raw[@]}" "$bin" "$out/short/disc.flac" trim 0s $((375 * 588))s
printf 'FILE "disc.flac" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:01:50\n  TRACK 03 AUDIO\n    INDEX 01 00:03:25\n' >"$out/short/disc.cue"

# Written last: the build runs this again until it is there.
printf '%s\n' "${lengths[@]}" >"$out/tracks.txt"
