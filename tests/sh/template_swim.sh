#!/bin/sh
# The showcase level's pool: the player hops over its rim into the water with a splash, sinks to its
# floor and walks it, swims on with strokes into the bubble stream of the blow pipe in the far corner,
# which lifts him, and leaps out at the surface over the far rim with jump held, then runs on. Shots
# above the surface (the hop in), below it (on the floor) and in the stream go with the dumps.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${TEMPLATE_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$TEMPLATE_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$sim" --room rm_template --input tests/rooms/rm_template.input --frames 1111 \
  --dump-at 955:"$out/over_the_pool.json" --shot 955:"$out/over_the_pool.png" \
  --dump-at 968:"$out/splash.json" \
  --dump-at 1008:"$out/under_water.json" --shot 1008:"$out/under_water.png" \
  --dump-at 1030:"$out/swimming.json" --dump-at 1055:"$out/stream.json" --dump-at 1057:"$out/stream2.json" --shot 1058:"$out/in_the_stream.png" \
  --dump "$out/out.json" --trace >"$out/trace.txt"
for shot in over_the_pool under_water in_the_stream; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done
player_of() { tr -d '\n' <"$1" | grep -o '"player": {[^}]*}'; }
of() { echo "$2" | sed "s/.*\"$1\": \([-0-9.e]*\).*/\1/"; }
# The water lies over x 1328..1487 from y 144 (the rims' top) down to the floor at y 208.
p=$(player_of "$out/over_the_pool.json") || { echo "no player over the pool"; exit 1; }
awk "BEGIN { exit !($(of x "$p") > 1328 && $(of x "$p") < 1488 && $(of y "$p") + 31 < 144) }" ||
  { echo "not in the air over the pool at frame 955: $p"; exit 1; }
tr -d '\n' <"$out/splash.json" | grep -q '"type": "smoke", "x": [-0-9.e]*, "y": [-0-9.e]*, "hspeed": [-0-9.e]*, "vspeed": [-0-9.e]*, "sprite": "spr_splash"' ||
  { echo "no splash where he went in"; exit 1; }
p=$(player_of "$out/under_water.json") || { echo "no player in the water"; exit 1; }
# On the pool's floor, walking it slowly, wholly under the surface.
awk "BEGIN { exit !($(of y "$p") == 176 && $(of y "$p") > 144 && $(of hspeed "$p") <= 0.3 && $(of hspeed "$p") > 0) }" ||
  { echo "not walking the pool's floor at frame 1008: $p"; exit 1; }
p=$(player_of "$out/swimming.json") || { echo "no player swimming"; exit 1; }
awk "BEGIN { exit !($(of y "$p") > 112 && $(of y "$p") < 176 && $(of hspeed "$p") == 1.1 && $(of state "$p") == 2) }" ||
  { echo "not swimming in open water at 1.1 at frame 1030: $p"; exit 1; }
# The pipe at x 1456..1487 on the floor blows its bubbles up through the water, and its stream pushes him
# up harder than the water's gravity pulls him down: between two strokes he rises faster and faster.
p=$(player_of "$out/stream.json") || { echo "no player by the pipe"; exit 1; }
q=$(player_of "$out/stream2.json") || { echo "no player by the pipe"; exit 1; }
awk "BEGIN { exit !($(of x "$p") + 6 >= 1456 && $(of x "$p") - 6 < 1488 && $(of vspeed "$q") < $(of vspeed "$p") && $(of y "$q") + 31 >= 144) }" ||
  { echo "not lifted in the pipe's stream in the water: $p then $q"; exit 1; }
grep -q '"blownbubble": [1-9]' "$out/stream.json" || { echo "the pipe blows no bubbles"; exit 1; }
strokes=$(grep -c 'sound snd_swim' "$out/trace.txt")
[ "$strokes" -ge 3 ] || { echo "only $strokes strokes"; exit 1; }
# Out over the far rim (x 1488..1503) and on along the ground beyond it.
p=$(player_of "$out/out.json") || { echo "no player past the pool"; exit 1; }
awk "BEGIN { exit !($(of x "$p") > 1504 && $(of y "$p") == 144 && $(of hspeed "$p") == 2.3) }" ||
  { echo "did not come out over the far rim: $p"; exit 1; }
grep -q '"deadpimo"' "$out/out.json" && { echo "the player died"; exit 1; }
echo "template swim: ok (x $(of x "$p") past the pool, $strokes strokes)"
