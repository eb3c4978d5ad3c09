#!/bin/sh
# The runner skips the pixel work of frames nobody looks at. Playing the showcase run with every frame drawn
# to its last pixel (--draw-all) must give the very same dumps, shots and sound: over the start card, the
# jumps, the rides, the goal walk and the darkening into the world map.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

play() {
  dir="$out/$1"
  shift
  mkdir -p "$dir"
  set -- "$@" --dump "$dir/end.json" --wav "$dir/run.wav"
  for f in 0 1 30 89 90 100 156 374 447 758 1048 1300 1700 2200 2608 2609 2610 2620 2640 2699; do
    set -- "$@" --shot "$f:$dir/shot$f.png" --dump-at "$f:$dir/dump$f.json"
  done
  "$sim" --room rm_template --input tests/rooms/rm_template.input --frames 2700 --trace "$@" >"$dir/trace.txt"
}
play skipping
play drawn --draw-all

grep -q "room start rm_worldmap" "$out/drawn/trace.txt" || { echo "the run did not reach the world map"; exit 1; }
n=0
for f in "$out"/drawn/*; do
  name=$(basename "$f")
  cmp -s "$f" "$out/skipping/$name" || { echo "$name differs when unseen frames are not drawn"; exit 1; }
  n=$((n + 1))
done
[ "$n" -ge 40 ] || { echo "only $n files compared"; exit 1; }
