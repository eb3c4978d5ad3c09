#!/bin/sh
# The pickups run in the sim: the player walks right collecting a row of coins, is thrown by a spring
# through an arc of coins, takes a bubble's coin and a big coin, presses a P switch and crosses the bridge
# of P platforms it makes, collecting its P coins, bumps the on/off block and ends on the 3-up moon.
# The HUD counts the coins; shots of the run go with the dump.
set -e
build=${1:-build}
out=${PICKUP_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$PICKUP_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$build/tavisco-sim" --room-file tests/rooms/pickups.room --input tests/rooms/pickups.input --frames 1100 \
  --shot 100:"$out/spring.png" --shot 196:"$out/pswitch.png" --shot 236:"$out/bridge.png" \
  --shot 372:"$out/onoff.png" --shot 1099:"$out/end.png" --dump "$out/run.json" \
  --trace >"$out/trace"
for shot in spring pswitch bridge onoff end; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done
grep -q '"died": 1' "$out/run.json" && { echo "the player died"; exit 1; }
# Ten coins, the bubble's, five P coins and four more.
grep -q '"coins": 20,' "$out/run.json" || { echo "wrong coin count"; grep '"coins"' "$out/run.json"; exit 1; }
grep -q '"totaldwomcoins": 1,' "$out/run.json" || { echo "the big coin was not taken"; exit 1; }
grep -q '"lives_": 8,' "$out/run.json" || { echo "no three lives from the moon"; exit 1; }
grep -q '"onoffblock": 1,' "$out/run.json" || { echo "the on/off block was not bumped"; exit 1; }
for sound in snd_spring snd_pop snd_dwomcoin snd_krunsel snd_switchsong snd_magic snd_3up; do
  grep -q "sound $sound" "$out/trace" || { echo "no $sound"; exit 1; }
done
grep -q '"pcoin": [1-9]' "$out/run.json" && { echo "a P coin was left"; exit 1; }
# The P-switch state ended after its 800 frames and the level music came back.
test "$(grep -c 'sound snd_music_overworld' "$out/trace")" -ge 2 || { echo "the level music did not come back"; exit 1; }
echo "pickups run: ok"
