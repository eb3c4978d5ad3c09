#!/bin/sh
# Touches on the drawn A button at 1536 x 864 hold the jump action; touches beside it do not.
# The A button is drawn at (336, 136) of the 384 x 216 view, four window pixels a unit; its key frames it
# with 8 units to spare: window pixels 1312..1503 across, 512..703 down.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cat >"$out/touches.txt" <<'SCRIPT'
10 touch 1408 608 10
30 touch 1200 608 10
50 touch 1312 512 5
60 touch 1503 703 5
70 touch 1504 608 5
80 touch 1408 704 5
90 touch 1311 608 5
SCRIPT

"$sim" --test-types --room-file tests/rooms/onscreen_keys.room --input "$out/touches.txt" --frames 100 \
  --shot 15:"$out/held.png" \
  --dump-at 5:"$out/before.json" --dump-at 15:"$out/centre.json" --dump-at 25:"$out/after.json" \
  --dump-at 35:"$out/beside.json" --dump-at 52:"$out/topleft.json" --dump-at 62:"$out/bottomright.json" \
  --dump-at 72:"$out/right.json" --dump-at 82:"$out/below.json" --dump-at 92:"$out/left.json"
test -s "$out/held.png" || { echo "no screenshot"; exit 1; }

# The probe's frame: 1 while jump is held.
jump() {
  grep -o '"type": "inputprobe"[^}]*' "$1" | grep -o '"frame": [0-9.]*' | grep -o '[0-9.]*$'
}
expect() {
  file=$1 want=$2 what=$3
  grep -q '"room": "rm_onscreenkeys"' "$out/$file.json" || { echo "$file: not in the test room"; exit 1; }
  got=$(jump "$out/$file.json")
  [ "$got" = "$want" ] || { echo "$what: jump reads $got, want $want"; exit 1; }
}
expect before 0 "no touch"
expect centre 1 "touch on the A button's middle"
expect after 0 "finger lifted"
expect beside 0 "touch left of the A key"
expect topleft 1 "touch on the key's top left pixel"
expect bottomright 1 "touch on the key's bottom right pixel"
expect right 0 "touch just right of the key"
expect below 0 "touch just below the key"
expect left 0 "touch just left of the key"
echo "onscreen keys: ok"
