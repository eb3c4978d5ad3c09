#!/bin/sh
# The showcase level played from its start to the goal: the player runs and jumps the whole level, takes the
# mushroom and the coins, stomps the walkers in his way, rides the belt, runs the donut bridge and the
# falling platforms, breaks bricks, reads a message block, bounces over the note blocks, presses the P switch and crosses its bridge, is thrown by the spring into a shoe that crushes spiked walkers, flies a car over a gap, rides a dinosaur hatched from an egg block, passes the checkpoint, touches the goal pole, and the goal walk into the castle
# ends the level. The dump shows the level cleared
# and the points the pole gave.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${TEMPLATE_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$TEMPLATE_SHOTS" ] || trap 'rm -rf "$out"' EXIT

frames=$(awk '{ split($1, r, "-"); last = r[2] != "" ? r[2] : r[1]; if (last > m) m = last } END { print m + 1 }' \
  tests/rooms/rm_template.input)
# The level's end hands its result to the world map, whose player takes it up a little later: the result is
# read from a dump two frames after the level's room ends.
ended=$("$sim" --room rm_template --input tests/rooms/rm_template.input --frames "$frames" --trace |
  sed -n 's/^frame \([0-9]*\): room end rm_template$/\1/p' | head -n 1)
[ -n "$ended" ] || { echo "the level never ended"; exit 1; }
"$sim" --room rm_template --input tests/rooms/rm_template.input --frames "$frames" --dump-at 1923:"$out/machines.json" --dump-at 1995:"$out/bricks.json" --dump-at 2100:"$out/message.json" \
  --dump-at 2210:"$out/notes.json" --shot 1990:"$out/bricks.png" --shot 2115:"$out/message.png" --shot 2160:"$out/notes.png" \
  --dump-at 2700:"$out/shoe.json" --shot 2600:"$out/shoe.png" --dump-at 2900:"$out/car.json" --shot 2900:"$out/car.png" \
  --dump-at 3450:"$out/dino.json" --shot 3450:"$out/dino.png" --dump-at 3830:"$out/dismounted.json" --shot 1813:"$out/belt.png" \
  --shot 1873:"$out/donuts.png" --shot 1908:"$out/falling.png" --dump-at 2390:"$out/switched.json" --shot 2280:"$out/pbridge.png" --shot 2360:"$out/spring.png" --dump-at 4283:"$out/castle.json" \
  --shot 4283:"$out/castle.png" --dump-at $((ended + 2)):"$out/goal.json" --dump "$out/end.json"

# The game-state fields are numbers on lines of their own in the dump.
field() { sed -n "s/^ *\"$1\": \([-0-9.e]*\),*$/\1/p" "$out/goal.json" | head -n 1; }
clear=$(field clear); score=$(field score_); checkpoint=$(field checkpoint)
[ "$clear" = 1 ] || { echo "the level is not cleared (clear $clear)"; exit 1; }
awk "BEGIN { exit !($score >= 100) }" || { echo "the pole gave no points (score $score)"; exit 1; }
# The goal takes the checkpoint back, so the next visit starts at the beginning.
[ "$checkpoint" = -4 ] || { echo "the checkpoint is still held after the goal ($checkpoint)"; exit 1; }
grep -q '"snd_whistle"' "$out/goal.json" || { echo "the checkpoint was never passed"; exit 1; }
grep -q '"snd_flagpole"' "$out/goal.json" || { echo "the goal pole was never touched"; exit 1; }
grep -q '"deadpimo"' "$out/end.json" && { echo "the player died"; exit 1; }
# He takes the mushroom of the first screen and keeps it to the goal, and the coins along the way: the six
# of the first screen, two from the multi-coin block, and those of the belt, the donuts and the falling
# platforms past the stairs, the two over the note blocks and the five over the dinosaur's meadow.
[ "$(field powerup)" = 1 ] || { echo "he reached the goal without the mushroom (powerup $(field powerup))"; exit 1; }
coins=$(field coins)
[ "$coins" -ge 29 ] || { echo "only $coins coins taken"; exit 1; }
# Past the stairs he crossed the belt and the donut bridge and left both falling platforms dropping behind
# him: at frame 1923 he is past their pit, and they have left their places at the ground's top (y 176).
machines=$(tr -d '\n' <"$out/machines.json")
px=$(echo "$machines" | grep -o '"player": {[^}]*}' | sed 's/.*"x": \([-0-9.e]*\),.*/\1/')
awk "BEGIN { exit !($px > 3456) }" || { echo "at frame 1923 he is at x $px, not past the falling platforms"; exit 1; }
for y in $(echo "$machines" | grep -o '"type": "platform_falling", "x": [0-9.e]*, "y": [0-9.e]*' | sed 's/.*: //'); do
  awk "BEGIN { exit !($y > 176) }" || { echo "a falling platform stayed at y $y"; exit 1; }
done
# The plain donuts hold under a running player; the red one gives way 30 frames after he touched it.
[ "$(echo "$machines" | grep -o '"type": "donut", "x": [0-9]*, "y": 176,' | wc -l)" = 3 ] || { echo "a plain donut of the bridge fell under a running player"; exit 1; }
echo "$machines" | grep -q '"type": "donut_red", "x": [0-9]*, "y": 176,' && { echo "the red donut did not give way"; exit 1; }
# Past them, big, he jumps twice into the row of five bricks and breaks four of them (the fifth turns into
# a coin behind him under the P switch), jumps into the message block, whose box holds the room until he
# closes it, and is bounced over the pit by the bridge of note blocks through the two coins over it.
[ "$(tr -d '\n' <"$out/bricks.json" | grep -o '"type": "brick", "x": 3[56][0-9][0-9], "y": 112,' | wc -l)" = 1 ] ||
  { echo "the bricks over the run were not broken (or the wrong ones)"; exit 1; }
[ "$(grep -o '"name": "snd_break"' "$out/goal.json" | wc -l)" -ge 4 ] || { echo "too few bricks broke"; exit 1; }
grep -q '"type": "messagebox"' "$out/message.json" || { echo "the message block opened no box"; exit 1; }
grep -q '"snd_message"' "$out/goal.json" || { echo "the message block was never knocked"; exit 1; }
notes=$(tr -d '\n' <"$out/notes.json")
nx=$(echo "$notes" | grep -o '"player": {[^}]*}' | sed 's/.*"x": \([-0-9.e]*\),.*/\1/')
awk "BEGIN { exit !($nx > 3798) }" || { echo "at frame 2210 he is at x $nx, not over the note-block bridge"; exit 1; }
echo "$notes" | grep -Eq '"type": "coin", "x": (3720|3752),' && { echo "a coin over the note blocks was left"; exit 1; }
[ "$(echo "$notes" | grep -o '"type": "noteblock", "x": [0-9]*, "y": 176,' | wc -l)" = 6 ] ||
  { echo "the note-block bridge is not whole and in place"; exit 1; }
# Then he lands on the P switch, crosses the gap on the bridge it makes taking its four P coins, and the
# spring past it throws him through the arc of P coins before the pole.
grep -q '"snd_switchsong"' "$out/switched.json" || { echo "the P switch was not pressed"; exit 1; }
grep -q '"pcoin": [1-9]' "$out/switched.json" && { echo "a P coin over the gap was left"; exit 1; }
switched=$(tr -d '\n' <"$out/switched.json")
echo "$switched" | grep -q '"type": "coin", "x": 42[024][0-9], ' && { echo "a coin of the spring's arc was left"; exit 1; }
grep -q '"snd_spring"' "$out/switched.json" || { echo "the spring threw nobody"; exit 1; }
# The spring drops him into the shoe beyond, whose spin landings crush the four spiked walkers in his way
# without a hurt; he steps out and flies the car over the gap (x 5344..5487), and gets out past it.
grep -q '"tibbo": 2,' "$out/shoe.json" || { echo "he is not in the shoe among the spiked walkers"; exit 1; }
[ "$(grep -o '"name": "snd_spinstomp"' "$out/goal.json" | wc -l)" = 4 ] || { echo "the shoe did not crush the four spiked walkers"; exit 1; }
grep -q '"snd_ow"' "$out/goal.json" && { echo "he was hurt on the way"; exit 1; }
grep -q '"clown": 1,' "$out/car.json" || { echo "nobody flies the car over the gap"; exit 1; }
cx=$(tr -d '\n' <"$out/car.json" | grep -o '"type": "ccar", "x": [0-9.e]*' | sed 's/.*: //')
awk "BEGIN { exit !($cx > 5344 && $cx < 5488) }" || { echo "the car is not over the gap (x $cx)"; exit 1; }
grep -q '"clown": 0,' "$out/goal.json" || { echo "he reached the goal still in the car"; exit 1; }
# Past the car he knocks the red egg out of its block, rides the dinosaur it hatches into, which eats a
# walker and breathes it as fire at the next, and gets off before the pole.
for sound in snd_hatch snd_tibbo snd_lick snd_flames snd_spit; do
  grep -q "\"$sound\"" "$out/goal.json" || { echo "no $sound on the dinosaur's stretch"; exit 1; }
done
grep -q '"tibbo": 1,' "$out/dino.json" || { echo "he is not riding the dinosaur at frame 3450"; exit 1; }
grep -q '"tibbo": 0,' "$out/dismounted.json" || { echo "he did not get off the dinosaur"; exit 1; }
# On the first screen he pulls the small vegetable out of the ground (the pull's cry) and throws it.
grep -q '"snd_ya"' "$out/goal.json" || { echo "nothing was pulled out of the ground"; exit 1; }
# Walkers stand along the whole route: he stomps his way past four of them (each stomp starts a kick sound).
stomps=$(grep -o '"name": "snd_kick"' "$out/goal.json" | wc -l)
[ "$stomps" -ge 4 ] || { echo "only $stomps stomps on the way to the goal"; exit 1; }
# The goal walk ends in the castle's door: while the clock is counted, the goal form stands at the castle
# entrance's x, in the castle's doorway.
door=$(tr -d '\n' <"$out/castle.json" | grep -o '"type": "incastle", "x": [-0-9.e]*' | sed 's/.*: //')
walker=$(tr -d '\n' <"$out/castle.json" | grep -o '"type": "goalpimo", "x": [-0-9.e]*' | sed 's/.*: //')
[ -n "$door" ] && [ "$walker" = "$door" ] || { echo "the goal walk stopped at x $walker, not in the castle door at $door"; exit 1; }
tr -d '\n' <"$out/castle.json" | grep -q '"type": "decor", "x": '"$door"', "y": [0-9.e]*, "hspeed": [-0-9.e]*, "vspeed": [-0-9.e]*, "sprite": "spr_castle"' ||
  { echo "no castle stands over the door at $door"; exit 1; }
echo "template goal: ok (clear $clear, score $score, coins $coins)"
