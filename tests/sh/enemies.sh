#!/bin/sh
# The test walkers in the sim: the one by the pillar walks toward the player, turns at the pillar and is
# stomped by the player dropping onto it (100 points, the kick, a flat body for 30 frames); the careful
# one keeps to its platform; the pair on the right turn at each other.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Jump is held through the landing on the walker: the stomp's bounce is the player's own business, the
# stomp itself does not depend on it.
cat >"$out/input.txt" <<'SCRIPT'
10-30 shift
SCRIPT

"$sim" --test-types --room-file tests/rooms/enemies.room --input "$out/input.txt" --frames 301 \
  --shot 16:"$out/stomp.png" \
  --dump-at 4:"$out/f4.json" --dump-at 10:"$out/f10.json" --dump-at 13:"$out/f13.json" \
  --dump-at 14:"$out/f14.json" --dump-at 43:"$out/f43.json" --dump-at 44:"$out/f44.json" \
  --dump-at 60:"$out/f60.json" --dump-at 300:"$out/f300.json"
test -s "$out/stomp.png" || { echo "no screenshot"; exit 1; }

# walker FILE N FIELD: FIELD of the N-th test walker in the dump (placed ones first, in file order).
walker() {
  grep '"type": "testwalker"' "$1" | sed -n "$2p" | grep -o "\"$3\": [-0-9.e]*" | grep -o '[-0-9.e]*$'
}
score() { grep -o '"score_": [0-9.]*' "$1" | grep -o '[0-9.]*$'; }
below_zero() { awk -v v="$1" 'BEGIN { exit !(v < 0) }'; }
above_zero() { awk -v v="$1" 'BEGIN { exit !(v > 0) }'; }

grep -q '"room": "rm_enemies"' "$out/f4.json" || { echo "not in the enemies room"; exit 1; }
below_zero "$(walker "$out/f4.json" 1 hspeed)" || { echo "the first walker should start toward the player, left"; exit 1; }
above_zero "$(walker "$out/f10.json" 1 hspeed)" || { echo "the first walker should have turned at the pillar"; exit 1; }
[ "$(score "$out/f13.json")" = 0 ] || { echo "scored before the stomp"; exit 1; }
[ "$(score "$out/f14.json")" = 100 ] || { echo "the stomp should score 100 on frame 14"; exit 1; }
grep -q '{"frame": 14, "name": "snd_kick"}' "$out/f14.json" || { echo "no kick sound on the stomp"; exit 1; }
[ "$(grep -c '"type": "testwalker"' "$out/f14.json")" = 3 ] || { echo "the stomped walker should be gone"; exit 1; }
grep -q '"type": "stomped".*"sprite": "spr_testwalker_flat"' "$out/f43.json" || { echo "the flat body should still lie there"; exit 1; }
if grep -q '"type": "stomped"' "$out/f44.json"; then echo "the flat body should be gone 30 frames on"; exit 1; fi
below_zero "$(walker "$out/f60.json" 2 hspeed)" && above_zero "$(walker "$out/f60.json" 3 hspeed)" ||
  { echo "the pair on the right should have turned at each other"; exit 1; }
[ "$(walker "$out/f300.json" 1 y)" = 112 ] || { echo "the careful walker left its platform"; exit 1; }
x=$(walker "$out/f300.json" 1 x)
awk -v x="$x" 'BEGIN { exit !(x >= 224 && x <= 320) }' || { echo "the careful walker is at $x, off its platform"; exit 1; }
echo "enemies: ok"
