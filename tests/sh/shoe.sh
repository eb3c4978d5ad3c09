#!/bin/sh
# The shoe's room runs in the sim: the player drops into the green shoe, hops across the row of spiked
# walkers crushing each with the shoe's spin landing, steps out with a spin jump, walks into the flying
# car and flies it over the gap, and gets out on the far side. Shots of every stage (kept in $SHOE_SHOTS
# when it is set).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${SHOE_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$SHOE_SHOTS" ] || trap 'rm -rf "$out"' EXIT

frames="20 99 177 362 500 560 650 699"
shots=""
for f in $frames; do shots="$shots --shot $f:$out/shoe_$f.png"; done
# shellcheck disable=SC2086
"$sim" --room-file tests/rooms/shoe.room --input tests/rooms/shoe.input --frames 700 $shots \
  --dump-at 200:"$out/shoe.json" --dump-at 560:"$out/car.json" --dump "$out/end.json" --trace >"$out/trace"
for f in $frames; do
  test -s "$out/shoe_$f.png" || { echo "no screenshot at frame $f"; exit 1; }
done
flat() { tr -d '\n' <"$1"; }
grep -q 'sound snd_dead' "$out/trace" && { echo "the player died"; exit 1; }
grep -q 'sound snd_ow' "$out/trace" && { echo "the player was hurt"; exit 1; }
grep -q '"tibbo": 2,' "$out/shoe.json" || { echo "the player is not in the shoe among the walkers"; exit 1; }
[ "$(grep -c 'sound snd_spinstomp' "$out/trace")" = 4 ] || { echo "the shoe did not crush the four spiked walkers"; exit 1; }
flat "$out/end.json" | grep -q '"drollek"' && { echo "a spiked walker is left"; exit 1; }
grep -q '"clown": 1,' "$out/car.json" || { echo "nobody rides the car over the gap"; exit 1; }
x=$(flat "$out/car.json" | grep -o '"type": "ccar", "x": [0-9.e]*' | sed 's/.*: //')
awk "BEGIN { exit !($x > 1152 && $x < 1296) }" || { echo "the car is not over the gap (x $x)"; exit 1; }
grep -q '"clown": 0,' "$out/end.json" || { echo "the ride did not end"; exit 1; }
flat "$out/end.json" | grep -q '"ccar"' && { echo "the car is still there"; exit 1; }
px=$(flat "$out/end.json" | grep -o '"player": {[^}]*"x": [0-9.e]*' | sed 's/.*: //')
awk "BEGIN { exit !($px > 1296) }" || { echo "the player is not past the gap (x $px)"; exit 1; }
echo "shoe run: ok"
