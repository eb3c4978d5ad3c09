#!/bin/sh
# The front end end to end, with one data folder for two starts of the game. The first: the title, a new
# game in slot A, its intro and tutorial, two steps on the map to the first level, the level won, the save spot's menu and "Save and
# quit" back to the title. The second: Play, File A, and the map as it was left: the panel beaten, the
# score, lives and form kept, the map player on the panel. Shots of every screen on the way go with the
# dumps (FRONTEND_SHOTS=DIR keeps them).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${FRONTEND_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$FRONTEND_SHOTS" ] || trap 'rm -rf "$out"' EXIT
data="$out/data"
rm -rf "$data"
mkdir -p "$data"
fail() { echo "frontend run: FAIL: $*"; exit 1; }
field() { sed -n "s/^    \"$1\": \([^,]*\),*$/\1/p" "$2" | head -n 1; }

"$sim" --data "$data" --input tests/rooms/frontend_new_game.input --frames 5090 \
  --shot 60:"$out/1_logo.png" --shot 125:"$out/2_title.png" --shot 140:"$out/3_slots.png" \
  --shot 3850:"$out/4_map.png" --shot 4150:"$out/5_level.png" --shot 4950:"$out/6_map_won.png" \
  --shot 5008:"$out/7_save_menu.png" --shot 5080:"$out/8_title_again.png" \
  --dump-at 5010:"$out/saving.json" --dump "$out/first.json" --trace >"$out/first.txt"
for shot in 1_logo 2_title 3_slots 4_map 5_level 6_map_won 7_save_menu 8_title_again; do
  test -s "$out/$shot.png" || fail "no screenshot $shot"
done
grep -q 'room start rm_title' "$out/first.txt" || fail "the title never came"
grep -q 'room start rm_beginning' "$out/first.txt" || fail "the first level was not entered"
grep -q 'sound snd_flagpole' "$out/first.txt" || fail "the goal pole was never touched"
grep -q '"room": "rm_worldmap"' "$out/saving.json" || fail "not on the map at the save menu"
grep -q '"savemenu": 1' "$out/saving.json" || fail "the save spot opened no save menu"
grep -q '"room": "rm_title"' "$out/first.json" || fail "Save and quit did not reach the title"
test -s "$data/engine.so" || fail "slot A was not written"
score=$(field score_ "$out/saving.json")
lives=$(field lives_ "$out/saving.json")
powerup=$(field powerup "$out/saving.json")
[ "$score" -gt 0 ] || fail "the level scored nothing ($score)"

"$sim" --data "$data" --input tests/rooms/frontend_continue.input --frames 260 \
  --shot 140:"$out/9_slots_again.png" --shot 258:"$out/10_map_continued.png" \
  --dump "$out/second.json" --trace >"$out/second.txt"
grep -q 'room start rm_beforeletter' "$out/second.txt" && fail "slot A started a new game"
grep -q '"room": "rm_worldmap"' "$out/second.json" || fail "File A did not lead to the map"
grep -q '"301001": "W"' "$out/second.json" || fail "the first panel is not beaten after loading"
[ "$(field score_ "$out/second.json")" = "$score" ] || fail "score $(field score_ "$out/second.json"), saved $score"
[ "$(field lives_ "$out/second.json")" = "$lives" ] || fail "lives $(field lives_ "$out/second.json"), saved $lives"
[ "$(field powerup "$out/second.json")" = "$powerup" ] || fail "form $(field powerup "$out/second.json"), saved $powerup"
grep -q '"type": "mappimo", "x": 128, "y": 144' "$out/second.json" || fail "the map player is not on the panel he left from"
echo "frontend run: ok (saved score $score, lives $lives, form $powerup; continued on the map; shots in $out)"
