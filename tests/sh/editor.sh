#!/bin/sh
# The level editor in the sim: it opens at its room, places three solid blocks, two bricks and a walker
# with touches, erases a brick, saves with S, and the level file in the data folder holds exactly the
# seven lines of that level; then the tile picker chooses a tile and one is placed. Shots of the editor
# go with it (EDITOR_SHOTS=DIR keeps them).
set -e
build=${1:-build}
out=${EDITOR_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$EDITOR_SHOTS" ] || trap 'rm -rf "$out"' EXIT
data="$out/data"
rm -rf "$data"
mkdir -p "$data"

"$build/tavisco-sim" --data "$data" --room rm_CustomLevels --input tests/rooms/editor.input --frames 320 \
  --shot 145:"$out/placed.png" --shot 210:"$out/erased.png" --shot 250:"$out/saved.png" --shot 280:"$out/picker.png" \
  --shot 310:"$out/tile.png" \
  --dump "$out/run.json" --trace >"$out/trace"
for shot in placed erased saved picker tile; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done
grep -q '"room": "rm_CustomLevels"' "$out/run.json" || { echo "not in the editor"; exit 1; }
file="$data/new level.lvl"
test -f "$file" || { echo "no level file written"; ls "$data"; exit 1; }
python3 - "$file" <<'PY'
import base64, sys
text = open(sys.argv[1], "rb").read().decode("ascii")
lines = text.split("\n")
assert len(lines) == 7, f"{len(lines)} lines"
head = [base64.b64decode(l).decode() for l in lines[:6]]
assert head == ["1.00", "bg_sky", "new level", "snd_music_overworld", "3200", "432"], head
key = ord("t") - 32
records = "".join(chr(32 + (ord(c) - 32 - key) % 95) for c in lines[6])
want = ("object;obj_solid;64;176;|object;obj_solid;80;176;|object;obj_solid;96;176;|"
        "object;obj_brick;80;128;|object;obj_vrolket;144;160;|" + " " * 38)
assert records == want, records
PY
# After the save the picker chose the tileset's second tile and one tile was placed with it.
grep -q '"CLFakeObj": 5' "$out/run.json" || { echo "the picker lost the placed objects"; exit 1; }
echo "editor run: ok"
