#!/bin/sh
# The showcase level played from its start: the player knocks the question blocks over the start twice,
# takes the mushroom that the first gives, runs, hops onto the step, stomps the walker coming at him, jumps the first gap and comes to a stop
# standing on the slope beyond it.
# Shots of the blocks bumping, the jump and the stop go with the dump.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${TEMPLATE_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$TEMPLATE_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$sim" --room rm_template --input tests/rooms/rm_template.input --frames 448 --shot 156:"$out/blocks_bumped.png" \
  --shot 374:"$out/over_the_gap.png" --shot 447:"$out/on_the_slope.png" --dump-at 335:"$out/stomped.json" \
  --dump "$out/run.json"
for shot in blocks_bumped over_the_gap on_the_slope; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done

player=$(tr -d '\n' <"$out/run.json" | grep -o '"player": {[^}]*}') || { echo "no player in the dump"; exit 1; }
field() { echo "$player" | sed "s/.*\"$1\": \([-0-9.e]*\).*/\1/"; }
x=$(field x); y=$(field y); state=$(field state)
# The first gap is x 448..495 and the slopes' hill runs on to x 975; the mask reaches 6 pixels left of x.
awk "BEGIN { exit !($x - 6 > 495 && $x < 976) }" || { echo "the player is at x $x, not on the hill past the gap"; exit 1; }
# Higher than on the base ground (y 144): he stands on the hill, not in the gap or on the floor.
awk "BEGIN { exit !($y < 144) }" || { echo "the player is at y $y, not up on the slope"; exit 1; }
[ "$state" = 0 ] || { echo "the player is not standing (state $state)"; exit 1; }
grep -q '"deadpimo"' "$out/run.json" && { echo "the player died"; exit 1; }
# Two jumps under the blocks: the first block's mushroom, which he runs into and grows, then the multi-coin
# block's first two coins; the four coins over the step and the two over the first gap are taken on the way.
grep -q '"coins": 8,' "$out/run.json" || { echo "he has $(grep -o '"coins": [0-9]*' "$out/run.json"), not 8 coins"; exit 1; }
grep -q '"powerup": 1,' "$out/run.json" || { echo "the mushroom was not taken: $(grep -o '"powerup": [0-9]*' "$out/run.json")"; exit 1; }
grep '"type": "block"' "$out/run.json" | grep -q '"sprite": "spr_qblock_empty"' || { echo "the mushroom block is not spent"; exit 1; }
tr -d '\n' <"$out/run.json" | grep -Eq '"type": "coin", "x": (176|192|208|224|448|480),' && { echo "a coin of the first screen was left"; exit 1; }
# The walker of the first screen lies stomped flat just after the hop onto it.
grep -q '"sprite": "spr_vrolket_flat"' "$out/stomped.json" || { echo "the first screen's walker was not stomped"; exit 1; }

# The secret over the first gap: a full jump across it (jump held instead of tapped) bumps the hidden block,
# which sprouts a 1-up; the tap of the run above passes under it unseen.
sed 's/^361 shift$/361-376 shift/' tests/rooms/rm_template.input >"$out/secret.input"
"$sim" --room rm_template --input "$out/secret.input" --frames 400 --dump "$out/secret.json"
tr -d '\n' <"$out/secret.json" | grep -q '"type": "block", "x": 464, "y": 80' || { echo "the hidden block over the gap did not show"; exit 1; }
grep -q '"snd_sprout"' "$out/secret.json" || { echo "the hidden block gave nothing"; exit 1; }
grep -q '"type": "block_hidden"' "$out/run.json" || { echo "the plain run gave the secret away"; exit 1; }

# On along the run: the touch platform over the hill carries him to the flat ground at twice his walking
# pace, the touch rope over the bridge carries him climbing across the pit as fast, and he jumps off onto
# the ground beyond.
"$sim" --room rm_template --input tests/rooms/rm_template.input --frames 921 --dump-at 600:"$out/riding.json" \
  --dump-at 810:"$out/climbing.json" --shot 600:"$out/riding.png" --shot 810:"$out/climbing.png" --dump "$out/ridden.json"
player_of() { tr -d '\n' <"$1" | grep -o '"player": {[^}]*}'; }
of() { echo "$2" | sed "s/.*\"$1\": \([-0-9.e]*\).*/\1/"; }
riding=$(player_of "$out/riding.json") || { echo "no player at frame 600"; exit 1; }
platform=$(grep '"type": "platform_touch"' "$out/riding.json") || { echo "no touch platform at frame 600"; exit 1; }
awk "BEGIN { exit !($(of y "$riding") == $(of y "$platform") - 32 && $(of x "$platform") > 700 && $(of hspeed "$platform") == 2) }" ||
  { echo "not riding the touch platform at full pace at frame 600: $riding / $platform"; exit 1; }
climbing=$(player_of "$out/climbing.json") || { echo "no player at frame 810"; exit 1; }
holder=$(grep '"type": "movingrope_touch"' "$out/climbing.json") || { echo "no touch rope"; exit 1; }
awk "BEGIN { exit !($(of state "$climbing") == 3 && $(of x "$holder") > 1150) }" ||
  { echo "not carried by the touch rope at frame 810: $climbing / $holder"; exit 1; }
ridden=$(player_of "$out/ridden.json") || { echo "no player at the end"; exit 1; }
x=$(of x "$ridden"); y=$(of y "$ridden")
# The ground past the pit runs from x 1200 to 1327.
awk "BEGIN { exit !($x > 1206 && $x < 1322 && $y == 144 && $(of state "$ridden") == 0) }" ||
  { echo "the player did not come down past the pit: $ridden"; exit 1; }
grep -q '"deadpimo"' "$out/ridden.json" && { echo "the player died"; exit 1; }
grep -q '"type": "platform_touch"' "$out/ridden.json" && { echo "the touch platform did not fall away"; exit 1; }
echo "template run: ok (x $x, y $y after the platform and the rope)"
