#!/bin/sh
# The editor end to end in the sim: from the title into the editor; the settings dialog names the level
# "my castle" and gives it the evening sky and the beach tune; ground, tiles, a player, two blocks, a walker,
# the goal pole and a castle door are placed; S saves and P test-plays it: the player jumps the walker and
# reaches the goal, and the level ends at the title with no save written. Into the editor again, the load
# dialog loads "my castle" and S saves it once more to the very same file. The run is played twice: up to
# the title after test play (the first file) and whole (the file saved again). Shots of the dialogs and of
# test play go with it (EDITOR_PLAY_SHOTS=DIR keeps them).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${EDITOR_PLAY_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$EDITOR_PLAY_SHOTS" ] || trap 'rm -rf "$out"' EXIT
fail() { echo "editor play run: FAIL: $*"; exit 1; }
input=tests/rooms/editor_play.input

rm -rf "$out/first" "$out/second"
mkdir -p "$out/first" "$out/second"
"$sim" --data "$out/first" --input "$input" --answer "my castle" --frames 1470 \
  --shot 215:"$out/1_settings.png" --shot 244:"$out/2_background_list.png" --shot 262:"$out/3_music_list.png" \
  --shot 750:"$out/4_composed.png" --shot 800:"$out/5_test_play.png" --shot 1000:"$out/6_goal.png" \
  --dump-at 765:"$out/playing.json" --dump "$out/first.json" --trace >"$out/first.txt"
"$sim" --data "$out/second" --input "$input" --answer "my castle" --frames 1700 \
  --shot 1575:"$out/7_load_list.png" --shot 1660:"$out/8_loaded.png" --dump "$out/second.json" --trace >"$out/second.txt"
for shot in 1_settings 2_background_list 3_music_list 4_composed 5_test_play 6_goal 7_load_list 8_loaded; do
  test -s "$out/$shot.png" || fail "no screenshot $shot"
done

grep -q 'frame 141: room start rm_CustomLevels' "$out/first.txt" || fail "the title did not open the editor"
grep -q 'sound snd_music_beach' "$out/first.txt" || fail "the chosen music never played"
grep -q 'sound snd_flagpole' "$out/first.txt" || fail "the goal pole was never reached"
grep -q 'room start rm_worldmap' "$out/first.txt" && fail "test play went to the world map"
grep -q '"room": "rm_title"' "$out/first.json" || fail "test play did not end at the title"
python3 - "$out/playing.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["room"] == "rm_CustomLevels", d["room"]
types = [i["type"] for i in d["instances"]]
for t in ("levelmanager", "pimo", "vrolket", "flagpole", "incastle"):
    assert types.count(t) == 1, (t, sorted(set(types)))
# The item blocks become question blocks holding their items; the 26 solid blocks are built for real.
assert types.count("block") == 2, types.count("block")
assert types.count("solid") >= 26, types.count("solid")
for t in ("CustomLevelManager", "CLFakeObj", "CLdrawgrid"):
    assert t not in types, t
assert d["view"]["w"] == 384 and d["view"]["h"] == 216, d["view"]
timer = d["game"]["timer"]
assert timer == 500, timer
PY
# No slot file: test play writes no save.
ls "$out/first" | grep -v -e '^Settings.dat$' -e '^my castle.lvl$' && fail "test play wrote a save"

first="$out/first/my castle.lvl"
second="$out/second/my castle.lvl"
test -f "$first" || fail "no level file"
python3 - "$first" <<'PY'
import base64, sys
lines = open(sys.argv[1], "rb").read().decode("ascii").split("\n")
head = [base64.b64decode(l).decode() for l in lines[:6]]
assert head == ["1.00", "bg_logo", "my castle", "snd_music_beach", "3200", "432"], head
key = ord("t") - 32
records = "".join(chr(32 + (ord(c) - 32 - key) % 95) for c in lines[6]).rstrip(" ").split("|")[:-1]
names = [r.split(";")[1] for r in records if r.startswith("object;")]
assert names.count("obj_solid") == 26, names
for n in ("obj_pimo", "obj_flagpole", "obj_incastle", "obj_vrolket", "obj_fire_block", "obj_super_block"):
    assert names.count(n) == 1, (n, names)
assert sum(r.startswith("tile;") for r in records) == 26, records
PY
grep -q 'sound snd_flagpole' "$out/second.txt" || fail "the second run went another way"
grep -q 'frame 1503: room start rm_CustomLevels' "$out/second.txt" || fail "the title did not open the editor again"
grep -q '"CLFakeObj": 32' "$out/second.json" || fail "the load did not bring back the 32 objects"
cmp "$first" "$second" || fail "saved again after the load, the level file changed"
echo "editor play run: ok"
