#!/bin/sh
# A new game end to end, in English and in French: the title, Play and the empty File A, the intro walk
# with its story line, the letter scrolled to its OK sign, the three tutorial rooms played to the goal
# pole, and the map with the start node beaten and the way on open. Shots of every screen on the way go
# with the dumps (INTRO_SHOTS=DIR keeps them).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${INTRO_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$INTRO_SHOTS" ] || trap 'rm -rf "$out"' EXIT
fail() { echo "intro run: FAIL: $*"; exit 1; }

shots="125:title 140:slots 170:walk 210:story 320:walking 375:letter 460:letter_end 590:welcome \
700:buttons 900:tip_block 1300:grass 1570:door 1840:big_coin 2000:enemies 2600:fire_blocks \
2950:goal_room 3200:goal 3720:map_return 3860:map_on"

play() {
  lang=$1
  dir="$out/$lang"
  rm -rf "$dir"
  mkdir -p "$dir/data"
  args=""
  for s in $shots; do args="$args --shot ${s%%:*}:$dir/${s#*:}.png"; done
  # shellcheck disable=SC2086
  "$sim" --lang "$lang" --data "$dir/data" --input tests/rooms/intro.input --frames 3900 $args \
    --dump-at 1000:"$dir/tutorial.json" --dump-at 3800:"$dir/marked.json" --dump "$dir/end.json" \
    --trace >"$dir/trace.txt"
  for s in $shots; do test -s "$dir/${s#*:}.png" || fail "$lang: no screenshot ${s#*:}"; done
  rooms=$(sed -n 's/.*room start \(rm_[a-z_0-9]*\).*/\1/p' "$dir/trace.txt" | tr '\n' ' ')
  [ "$rooms" = "rm_logo rm_title rm_beforeletter rm_letter rm_intro rm_intro2 rm_intro_fpole rm_worldmap " ] ||
    fail "$lang: rooms in order: $rooms"
  grep -q '"timer": 5[0-9][0-9]\|"timer": 4[0-9][0-9]' "$dir/tutorial.json" || fail "$lang: no clock in the tutorial"
  grep -q 'sound snd_flagpole' "$dir/trace.txt" || fail "$lang: the goal pole was never touched"
  grep -q 'sound snd_message' "$dir/trace.txt" || fail "$lang: no message block was read"
  grep -q '"301000": "W"' "$dir/marked.json" || fail "$lang: the start node is not beaten"
  grep -q '"powerup": 0,' "$dir/marked.json" || fail "$lang: the tutorial's power came along to the map"
  grep -q '"911101": 1' "$dir/marked.json" || fail "$lang: the big coin over the pipe was not taken"
  grep -q 'frame 3840: sound snd_move' "$dir/trace.txt" || fail "$lang: no step off the start node"
  grep -q '"type": "mappimo", "x": 96, "y": 144' "$dir/end.json" || fail "$lang: the map player is not one step on"
}

play en
play fr
cmp -s "$out/en/letter.png" "$out/fr/letter.png" && fail "the French letter is the English one"
cmp -s "$out/en/story.png" "$out/fr/story.png" && fail "the French story line is the English one"
echo "intro run: ok (English and French to the map; shots in $out)"
