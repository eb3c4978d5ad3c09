#!/bin/sh
# The power-up items in the sim: a small player knocks out and takes a mushroom, a fire flower and a
# leaf, then drops the reserve item from the box and catches it. He ends in the fire form with the leaf
# in the reserve and 300 points. Shots of each form and of the items on their way go with the dump
# (POWERUP_SHOTS=DIR keeps them).
set -e
build=${1:-build}
out=${POWERUP_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$POWERUP_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$build/tavisco-sim" --room-file tests/rooms/powerups.room --input tests/rooms/powerups.input --frames 1000 \
  --shot 120:"$out/mushroom_walks.png" --shot 200:"$out/big.png" --shot 350:"$out/flower_drops.png" \
  --shot 420:"$out/fire.png" --shot 660:"$out/leaf_swings.png" --shot 800:"$out/tail.png" \
  --shot 880:"$out/reserve_falls.png" --shot 990:"$out/fire_again.png" \
  --dump-at 200:"$out/big.json" --dump-at 420:"$out/fire.json" --dump-at 800:"$out/tail.json" --dump "$out/end.json"
for shot in mushroom_walks big flower_drops fire leaf_swings tail reserve_falls fire_again; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done

form() { grep -o '"powerup": [0-9]*' "$1" | head -1 | sed 's/.*: //'; }
reserve() { grep -o '"reserveitem": [0-9]*' "$1" | head -1 | sed 's/.*: //'; }
[ "$(form "$out/big.json")" = 1 ] || { echo "not big after the mushroom"; exit 1; }
[ "$(form "$out/fire.json")" = 2 ] && [ "$(reserve "$out/fire.json")" = 1 ] ||
  { echo "not fire with a mushroom in the reserve after the flower"; exit 1; }
[ "$(form "$out/tail.json")" = 4 ] && [ "$(reserve "$out/tail.json")" = 2 ] ||
  { echo "not the leaf form with the flower in the reserve"; exit 1; }
[ "$(form "$out/end.json")" = 2 ] && [ "$(reserve "$out/end.json")" = 4 ] ||
  { echo "the caught reserve item did not give the fire form back"; exit 1; }
grep -q '"score_": 300' "$out/end.json" || { echo "three items, 100 each; the reserve gives none"; exit 1; }
for sound in snd_jwin snd_reserve snd_retrieve; do
  grep -q "\"name\": \"$sound\"" "$out/end.json" || { echo "no $sound"; exit 1; }
done
[ "$(grep -o '"name": "snd_powerup"' "$out/end.json" | wc -l)" -eq 3 ] || { echo "not three power-ups heard"; exit 1; }
echo "powerups: ok"
