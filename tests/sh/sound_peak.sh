#!/bin/sh
# The showcase level's runs, heard: the music with every bump, coin and jump on top never reaches full
# scale, so no sample is clipped.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for run in rm_template rm_template_camera; do
  "$sim" --room rm_template --input "tests/rooms/$run.input" --frames 900 --wav "$out/$run.wav" >/dev/null
  test -s "$out/$run.wav" || { echo "$run: no WAV written"; exit 1; }
  peak=$(tail -c +45 "$out/$run.wav" | od -An -v -td2 -w2 |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { print p + 0 }')
  [ "$peak" -gt 3000 ] || { echo "$run: the run is nearly silent (peak $peak)"; exit 1; }
  [ "$peak" -lt 32767 ] || { echo "$run: the mix clips (peak $peak)"; exit 1; }
  echo "$run: peak $peak of 32767"
done
echo "sound peak: ok"
