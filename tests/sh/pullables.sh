#!/bin/sh
# The pull, the throw and the slide in the sim: the player pulls a small vegetable and throws it at a
# walker, heaves out a large one (90 frames) and throws that at the next, pulls a coin sprout, and slides
# down the far side of a hill into the last walker. Shots of the pull, the throw, the heavy pull and the
# slide go with the dump (PULL_SHOTS=DIR keeps them).
set -e
build=${1:-build}
out=${PULL_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$PULL_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$build/tavisco-sim" --room-file tests/rooms/pullables.room --set pimostart=1 --input tests/rooms/pullables.input \
  --frames 700 --shot 50:"$out/pull.png" --shot 141:"$out/throw.png" --shot 200:"$out/heavy.png" \
  --shot 560:"$out/slide.png" --dump-at 560:"$out/slide.json" --dump "$out/run.json" --trace >"$out/trace"
for shot in pull throw heavy slide; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done
grep -q '"deadpimo"' "$out/run.json" && { echo "the player died"; exit 1; }
# The light pulls at 40 and 350 last 20 frames; the heavy one at 165 lasts 90.
for at in "40: sound snd_ya" "60: sound snd_pickup" "165: sound snd_eeegh" "255: sound snd_yah" \
          "255: sound snd_pickup" "350: sound snd_ya" "370: sound snd_coin"; do
  grep -q "frame $at\$" "$out/trace" || { echo "no '$at'"; exit 1; }
done
test "$(grep -c 'sound snd_throw' "$out/trace")" -eq 2 || { echo "not two throws"; exit 1; }
test "$(grep -c 'sound snd_kick' "$out/trace")" -eq 3 || { echo "not three walkers knocked out"; exit 1; }
grep -q '"slider": 1' "$out/slide.json" || { echo "not sliding at frame 560"; exit 1; }
grep -q '"score_": 400,' "$out/run.json" || { echo "wrong score"; grep '"score_"' "$out/run.json"; exit 1; }
grep -q '"coins": 1,' "$out/run.json" || { echo "the coin sprout's coin was not counted"; exit 1; }
echo "pullables run: ok"
