#!/bin/sh
# The bricks' room in the sim: the player jumps into the message block over the start, its box opens
# with the block's text in the device's language (shots in English and French) and jump closes it. He
# lifts a red brick and throws it at a walker, and a green brick that comes back off a stack of blue
# bricks, which he jumps over; big, he bounces across a bridge of note blocks and breaks three bricks
# overhead.
set -e
build=${1:-build}
out=${BRICK_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$BRICK_SHOTS" ] || trap 'rm -rf "$out"' EXIT

run() {
  lang=$1
  shift
  "$build/tavisco-sim" --set pimostart=1 --set powerup=1 --lang "$lang" --room-file tests/rooms/bricks.room \
    --input tests/rooms/bricks.input --frames 700 --dump "$out/$lang.json" --trace "$@" >"$out/$lang.trace"
}
run en --shot 90:"$out/message_en.png" --dump-at 90:"$out/message_en.json" --shot 170:"$out/lifted.png" \
  --shot 185:"$out/thrown.png" --shot 406:"$out/bounced.png" \
  --shot 560:"$out/notes.png" --shot 612:"$out/broken.png" --dump-at 460:"$out/green.json"
run fr --shot 90:"$out/message_fr.png"
for shot in message_en message_fr lifted thrown bounced notes broken; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done
grep -q '"counts": {[^}]*"messagebox": 1' "$out/message_en.json" || { echo "no message box open"; exit 1; }
for lang in en fr; do
  test "$(grep -c 'sound snd_message' "$out/$lang.trace")" -eq 1 || { echo "$lang: not one message"; exit 1; }
  grep -q 'sound snd_feddelo' "$out/$lang.trace" || { echo "$lang: no snd_feddelo"; exit 1; }
  grep -q '"messagebox"' "$out/$lang.json" && { echo "$lang: the box did not close"; exit 1; }
done
grep -q '"vrolket"' "$out/en.json" && { echo "the red brick missed the walker"; exit 1; }
grep -q '"redbrick"' "$out/en.json" && { echo "the red brick was not lifted"; exit 1; }
grep -q '"counts": {[^}]*"thrownbrick": 1' "$out/green.json" || { echo "the green brick is not flying"; exit 1; }
grep -q '"died": 1' "$out/en.json" && { echo "the player died"; exit 1; }
# The red brick and three of the five bricks overhead.
test "$(grep -c 'sound snd_break' "$out/en.trace")" -eq 4 || { echo "not four bricks broke"; exit 1; }
grep -q '"counts": {[^}]*"brick": 2,' "$out/en.json" || { echo "not two bricks left"; exit 1; }
grep -q '"player": {[^}]*"x": 9[0-9][0-9]' "$out/en.json" || { echo "he did not cross the note blocks"; exit 1; }
echo "bricks: ok"
