#!/bin/sh
# The world map end to end: after the tutorial, from the start node the map player steps onto the first level panel and
# enters it, the level is played to its goal pole, and back on the map the panel is beaten and the way on
# is open. Shots of the map before and after go with the dump (WORLDMAP_SHOTS=DIR keeps them).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${WORLDMAP_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$WORLDMAP_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$sim" --room rm_intro --input tests/rooms/worldmap.input --frames 4590 \
  --shot 3379:"$out/map_before.png" --shot 3640:"$out/level.png" --shot 4565:"$out/map_after.png" \
  --dump-at 3940:"$out/level.json" --dump "$out/map.json" --trace >"$out/trace.txt"
for shot in map_before level map_after; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done

grep -q 'room start rm_beginning' "$out/trace.txt" || { echo "the first panel was not entered"; exit 1; }
grep -q '"room": "rm_beginning"' "$out/level.json" || { echo "not in the level at frame 3940"; exit 1; }
grep -q 'sound snd_flagpole' "$out/trace.txt" || { echo "the goal pole was never touched"; exit 1; }
grep -q '"room": "rm_worldmap"' "$out/map.json" || { echo "not back on the map"; exit 1; }
grep -q '"died": 1' "$out/map.json" && { echo "the player died"; exit 1; }
# The first panel (@301001) is beaten, as text; the next keeps its text "0000".
grep -q '"301001": "W"' "$out/map.json" || { echo "the first panel is not beaten"; exit 1; }
grep -q '"301002": "0000"' "$out/map.json" || { echo "the second panel's state is not the text 0000"; exit 1; }
# Beaten, the panel lets him go on: the step right from it is taken.
moves=$(sed -n 's/.*frame \([0-9]*\): sound snd_move.*/\1/p' "$out/trace.txt" | tail -n 1)
[ "$moves" = 4570 ] || { echo "no step right from the beaten panel (last snd_move at frame $moves)"; exit 1; }
grep -q '"type": "mappimo", "x": 160, "y": 144' "$out/map.json" || { echo "the map player is not one step on"; exit 1; }
echo "worldmap run: ok (panel beaten, the way on open, shots in $out)"
