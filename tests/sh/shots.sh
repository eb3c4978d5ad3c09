#!/bin/sh
# The showcase level played in two throwing forms: in the fire form the player throws three times toward
# the step ahead and two fire balls bounce along at once (the third throw is refused while both are out); in the ice
# form one ice ball flies at a time. Shots of the balls in flight go with the dumps (SHOTS_SHOTS=DIR keeps
# them).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${SHOTS_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$SHOTS_SHOTS" ] || trap 'rm -rf "$out"' EXIT

count() { grep -o "\"$1\": [0-9]*" "$2" | head -1 | sed 's/.*: //'; }
heard() { grep -o "\"name\": \"$1\"" "$2" | wc -l; }

"$sim" --room rm_template --set powerup=2 --input tests/rooms/shots_template.input --frames 200 \
  --shot 128:"$out/fire_one.png" --shot 142:"$out/fire_two.png" \
  --dump-at 128:"$out/fire128.json" --dump-at 142:"$out/fire142.json" --dump "$out/fire.json"
for shot in fire_one fire_two; do test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }; done
[ "$(count fireball "$out/fire128.json")" = 1 ] || { echo "no fire ball in flight at frame 128"; exit 1; }
[ "$(count fireball "$out/fire142.json")" = 2 ] || { echo "not two fire balls in flight at frame 142"; exit 1; }
[ "$(heard snd_fireball "$out/fire.json")" -eq 2 ] || { echo "not two throws heard: the third must be refused"; exit 1; }

"$sim" --room rm_template --set powerup=8 --input tests/rooms/shots_template.input --frames 200 \
  --shot 128:"$out/ice_one.png" --dump-at 128:"$out/ice128.json" --dump-at 142:"$out/ice142.json" --dump "$out/ice.json"
test -s "$out/ice_one.png" || { echo "no screenshot ice_one"; exit 1; }
[ "$(count iceball "$out/ice128.json")" = 1 ] || { echo "no ice ball in flight at frame 128"; exit 1; }
[ "$(count iceball "$out/ice142.json")" = 1 ] || { echo "not one ice ball at a time at frame 142"; exit 1; }
grep -q '"deadpimo"' "$out/ice.json" "$out/fire.json" && { echo "the player died"; exit 1; }
echo "shots: ok"
