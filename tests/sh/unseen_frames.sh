#!/bin/sh
# The runner skips the pixel work of frames nobody looks at. Playing the showcase run with every frame drawn
# to its last pixel (--draw-all) must give the very same dumps, shots and sound: over the start card, the
# jumps, the rides, the goal walk and the darkening into the world map.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The frame the level hands over to the world map, so the shots catch the darkening whatever the route's length.
frames=$(awk '{ split($1, r, "-"); last = r[2] != "" ? r[2] : r[1]; if (last > m) m = last } END { print m + 400 }' \
  tests/rooms/rm_template.input)
ended=$("$sim" --room rm_template --input tests/rooms/rm_template.input --frames "$frames" --trace |
  sed -n 's/^frame \([0-9]*\): room end rm_template$/\1/p' | head -n 1)
[ -n "$ended" ] || { echo "the showcase run never ended"; exit 1; }

play() {
  dir="$out/$1"
  shift
  mkdir -p "$dir"
  set -- "$@" --dump "$dir/end.json" --wav "$dir/run.wav"
  for f in 0 1 30 89 90 100 156 374 447 758 1048 1300 1700 2200 $((ended - 1)) $ended $((ended + 1)) \
    $((ended + 11)) $((ended + 31)) $((ended + 90)); do
    set -- "$@" --shot "$f:$dir/shot$f.png" --dump-at "$f:$dir/dump$f.json"
  done
  "$sim" --room rm_template --input tests/rooms/rm_template.input --frames $((ended + 91)) --trace "$@" >"$dir/trace.txt"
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
