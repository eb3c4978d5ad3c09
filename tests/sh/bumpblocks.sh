#!/bin/sh
# The other bumpable blocks in the sim: a flip block and a coin-chain block knocked by bumpers (the one
# spins, the other lets out a chain of coins), a spiked block turning, a winged block circling, and the
# nine gray blocks, of which only the bomb block (under an explosion) and the shell block (under a bumper)
# break.
set -e
build=${1:-build}
out=${BUMP_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$BUMP_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$build/tavisco-sim" --room-file tests/rooms/bumpblocks.room --frames 200 --shot 60:"$out/bumpblocks.png" \
  --shot 150:"$out/bumpblocks_later.png" --dump-at 60:"$out/spinning.json" --dump "$out/end.json" \
  --trace >"$out/trace"
for shot in bumpblocks bumpblocks_later; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done
test "$(grep -c 'sound snd_break' "$out/trace")" -eq 2 || { echo "not two gray blocks broke"; exit 1; }
for kind in bombblock shellblock; do
  grep -q "\"$kind\"" "$out/end.json" && { echo "$kind did not break"; exit 1; }
done
for kind in flowerblock hammerblock boomerangblock leafblock starblock switchblock skandipblock block_spiked \
  block_winged flipblock; do
  grep -q "\"counts\": {[^}]*\"$kind\": 1" "$out/end.json" || { echo "$kind is gone"; exit 1; }
done
grep -q '"type": "block_coinchain".*"sprite": "spr_qblock_empty"' "$out/end.json" || { echo "the coin-chain block is not spent"; exit 1; }
grep -q '"counts": {[^}]*"coin": [3-9]' "$out/end.json" || { echo "the chain laid too few coins"; exit 1; }
grep -q '"counts": {[^}]*"solid": 3' "$out/spinning.json" || { echo "the spinning flip block kept its wall"; exit 1; }
echo "bumpblocks: ok"
