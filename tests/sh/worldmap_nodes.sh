#!/bin/sh
# Every kind of map node on one screen (tests/rooms/worldmap_nodes.room): the map player fights the
# hammer thrower, whose battle stand-in hands three prizes; back on the map the thrower is beaten, the
# inventory box opens with the three items, the ice flower is taken, and the red palace is pressed.
# Shots of the nodes, the open box and the pressed palace go with the dump (WORLDMAP_SHOTS=DIR keeps
# them).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${WORLDMAP_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$WORLDMAP_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$sim" --room rm_worldmap --room-file tests/rooms/worldmap_nodes.room --room-file tests/rooms/worldmap_battle.room \
  --room-file tests/rooms/worldmap_palace.room --test-types --input tests/rooms/worldmap_nodes.input --frames 520 \
  --shot 100:"$out/nodes.png" --shot 270:"$out/inventory_open.png" --shot 510:"$out/palace_pressed.png" \
  --dump-at 270:"$out/box.json" --dump "$out/map.json" --trace >"$out/trace.txt"
for shot in nodes inventory_open palace_pressed; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done

grep -q 'room start rm_hammerbattle' "$out/trace.txt" || { echo "the map enemy started no battle"; exit 1; }
[ "$(grep -c 'room start rm_worldmap' "$out/trace.txt")" = 3 ] || { echo "not back on the map twice"; exit 1; }
# The thrower (@390501) is beaten after the cleared return, and no second battle follows.
grep -q '"390501": 1' "$out/map.json" || { echo "the map enemy is not beaten"; exit 1; }
[ "$(grep -c 'room start rm_hammerbattle' "$out/trace.txt")" = 1 ] || { echo "a battle started again"; exit 1; }
# The box holds the three prizes while open; the ice flower taken while small leaves the other two.
grep -q '"inventory": \[3, 4, 8, 2,' "$out/box.json" || { echo "the prizes are not in the inventory"; exit 1; }
grep -q 'sound snd_retrieve' "$out/trace.txt" || { echo "nothing was taken from the box"; exit 1; }
grep -q '"powerup": 8' "$out/map.json" || { echo "the ice flower is not the form"; exit 1; }
grep -q '"inventory": \[2, 4, 2, 0' "$out/map.json" || { echo "the inventory did not close up"; exit 1; }
# The red palace (@390601) is pressed.
grep -q 'sound snd_castlebreak' "$out/trace.txt" || { echo "the palace made no sound"; exit 1; }
grep -q '"390601": 1' "$out/map.json" || { echo "the palace is not pressed"; exit 1; }
echo "worldmap nodes: ok (battle won, box used, palace pressed, shots in $out)"
