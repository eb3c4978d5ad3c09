#!/bin/sh
# The platforms' room runs in the sim: the player rides the belt through its coins, runs the donut bridge
# (the red donut gives way behind him), hops off the falling platform as it drops, is thrown by the
# trampoline through an arc of coins onto the arrow platforms' spawner, which makes him a rising platform,
# and hops onto the block train, which sets off and climbs at its arrow. Shots every 120 frames go with
# the dumps (kept in $PLATFORM_SHOTS when it is set).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${PLATFORM_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$PLATFORM_SHOTS" ] || trap 'rm -rf "$out"' EXIT

shots=""
for f in 0 120 240 360 480 599; do shots="$shots --shot $f:$out/platforms_$f.png"; done
# shellcheck disable=SC2086
"$sim" --room-file tests/rooms/platforms.room --input tests/rooms/platforms.input --frames 600 $shots \
  --dump-at 160:"$out/falling.json" --dump-at 250:"$out/spawned.json" --dump "$out/end.json" --trace >"$out/trace"
for f in 0 120 240 360 480 599; do
  test -s "$out/platforms_$f.png" || { echo "no screenshot at frame $f"; exit 1; }
done
flat() { tr -d '\n' <"$1"; }
grep -q '"deadpimo"' "$out/end.json" && { echo "the player died"; exit 1; }
grep -q 'sound snd_dead' "$out/trace" && { echo "the player died"; exit 1; }
# Three coins over the belt and three in the trampoline's arc.
grep -q '"coins": 6,' "$out/end.json" || { echo "wrong coin count: $(grep -o '"coins": [0-9]*' "$out/end.json")"; exit 1; }
grep -q 'sound snd_spring' "$out/trace" || { echo "the trampoline threw nobody"; exit 1; }
[ "$(flat "$out/end.json" | grep -o '"type": "donut", "x": [0-9]*, "y": 192,' | wc -l)" = 3 ] || { echo "a plain donut fell"; exit 1; }
flat "$out/end.json" | grep -q '"type": "donut_red"' && { echo "the red donut did not give way"; exit 1; }
y=$(flat "$out/falling.json" | grep -o '"type": "platform_falling", "x": 320, "y": [0-9.e]*' | sed 's/.*: //')
awk "BEGIN { exit !($y > 192) }" || { echo "the falling platform did not drop under him (y $y)"; exit 1; }
flat "$out/spawned.json" | grep -q '"type": "arrowplatform_move"' || { echo "the spawner made no arrow platform"; exit 1; }
grep -q '"blocktrain_middle": 7' "$out/end.json" || { echo "the block train does not keep its cells"; exit 1; }
flat "$out/end.json" | grep -q '"type": "blocktrain_front", "x": 1120, "y": 1[0-9][0-9]' || { echo "the train did not climb at its arrow"; exit 1; }
grep -q '"expandplatblock": 8' "$out/end.json" || { echo "the expanding platforms lost blocks"; exit 1; }
grep -q 'sound snd_engine' "$out/trace" || { echo "the train's engine is silent"; exit 1; }
echo "platforms run: ok"
