#!/bin/sh
# The ride-on dinosaur in the sim: a big player knocks a red egg out of a block, watches it hatch on the
# block's top and jumps onto the young dinosaur, then rides it through a meadow of walkers: the tongue eats
# the first (the red one keeps it as fire), the spat fire burns the next two, the tongue knocks the shelled
# walker out of its shell and takes the shell into the mouth, and the spat shell slides into the last two.
# Shots of each step go with the dumps (DINO_SHOTS=DIR keeps them).
set -e
build=${1:-build}
out=${DINO_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$DINO_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$build/tavisco-sim" --room-file tests/rooms/dino.room --input tests/rooms/dino.input --set powerup=1 --frames 720 \
  --shot 110:"$out/egg_rises.png" --shot 126:"$out/shell_bits.png" --shot 143:"$out/young.png" \
  --shot 186:"$out/mounted.png" --shot 230:"$out/riding.png" --shot 261:"$out/tongue.png" \
  --shot 300:"$out/mouth_full.png" --shot 365:"$out/flames.png" --shot 578:"$out/knocked.png" \
  --shot 650:"$out/spat_shell.png" --shot 690:"$out/shell_strikes.png" \
  --dump-at 126:"$out/bits.json" --dump-at 160:"$out/waiting.json" --dump-at 200:"$out/mounted.json" \
  --dump-at 300:"$out/fire.json" --dump-at 610:"$out/shell.json" --dump "$out/end.json"
for shot in egg_rises shell_bits young mounted riding tongue mouth_full flames knocked spat_shell shell_strikes; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done

count() { grep -o "\"$2\": [0-9]*" "$1" | head -1 | sed 's/.*: //'; }
field() { grep -o "\"$2\": [-0-9]*" "$1" | head -1 | sed 's/.*: //'; }
[ "$(count "$out/bits.json" shard)" = 4 ] || { echo "the egg's four shell bits do not fly"; exit 1; }
[ "$(count "$out/waiting.json" tibbo_abandon)" = 1 ] || { echo "no young dinosaur waits on the block"; exit 1; }
[ "$(field "$out/mounted.json" tibbo)" = 1 ] && [ "$(field "$out/mounted.json" ycolor)" = 1 ] &&
  [ "$(field "$out/mounted.json" holding)" = 3 ] || { echo "not riding the red dinosaur"; exit 1; }
grep -q '"sprite": "spr_tibbo_hold_r"' "$out/fire.json" || { echo "the eaten walker is not held as fire"; exit 1; }
grep -q '"sprite": "spr_tibbo_hold_r"' "$out/shell.json" || { echo "the shell is not in the mouth"; exit 1; }
[ "$(field "$out/end.json" tibbo)" = 1 ] || { echo "the ride ended on the way"; exit 1; }
# Nothing sleeps out of view at the end, so the instances listed are all there are.
[ "$(field "$out/end.json" deactivated)" = 0 ] || { echo "something is left out of view"; exit 1; }
for kind in vrolket plevrum; do
  grep -q "\"type\": \"$kind\"" "$out/end.json" && { echo "a $kind is left"; exit 1; }
done
[ "$(field "$out/end.json" score_)" -ge 500 ] || { echo "the fire and the shell scored too little"; exit 1; }
for sound in snd_hatch snd_tibbo snd_tibbo_happy snd_lick snd_flames snd_spit; do
  grep -q "\"name\": \"$sound\"" "$out/end.json" || { echo "no $sound"; exit 1; }
done
echo "dino: ok"
