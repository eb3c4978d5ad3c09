#!/bin/sh
# The gadgets' room runs in the sim: the player sinks into the quicksand and jumps his way out of it, goes
# through the flip gate (it swings open for him and shuts behind him), sets the falling spike shaking as he
# runs under it and is past before it drops, floats over the blow pipe's notch in its stream, hops the
# thorny plant and the electric tile, and dies in the lava pit. Shots go with the dumps (kept in
# $GADGET_SHOTS when it is set).
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${GADGET_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$GADGET_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$sim" --room-file tests/rooms/gadgets.room --input tests/rooms/gadgets.input --frames 460 \
  --shot 134:"$out/quicksand.png" --shot 204:"$out/gate.png" --shot 320:"$out/spike_and_stream.png" \
  --shot 345:"$out/thorns.png" --shot 430:"$out/lava.png" \
  --dump-at 128:"$out/sunk.json" --dump-at 192:"$out/out_of_the_sand.json" --dump-at 206:"$out/gate.json" \
  --dump-at 240:"$out/past_the_gate.json" --dump-at 300:"$out/shaking.json" --dump-at 318:"$out/stream.json" \
  --dump-at 340:"$out/dropping.json" --dump-at 415:"$out/past_the_thorns.json" --dump "$out/end.json" \
  --trace >"$out/trace"
for shot in quicksand gate spike_and_stream thorns lava; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done
flat() { tr -d '\n' <"$1"; }
player_of() { flat "$1" | grep -o '"player": {[^}]*}'; }
of() { echo "$2" | sed "s/.*\"$1\": \([-0-9.e]*\).*/\1/"; }
thing() { flat "$1" | grep -o "{\"id\": [0-9]*, \"type\": \"$2\"[^}]*}" | head -n 1; }

# The sand's top is at y 176: standing on ground he is at y 144; at frame 128 he is deep in it.
p=$(player_of "$out/sunk.json") || { echo "swallowed by the sand"; exit 1; }
awk "BEGIN { exit !($(of y "$p") > 170) }" || { echo "he did not sink into the quicksand: $p"; exit 1; }
[ "$(sed -n 's/^frame \(1[0-9][0-9]\): sound snd_jump$/\1/p' "$out/trace" | wc -l)" -ge 3 ] || { echo "fewer than three jumps in the sand"; exit 1; }
p=$(player_of "$out/out_of_the_sand.json") || { echo "no player past the sand"; exit 1; }
awk "BEGIN { exit !($(of x "$p") > 214 && $(of y "$p") == 144) }" || { echo "he did not come out of the sand: $p"; exit 1; }

# The gate at x 320 swings open (frame 1 or 2) as he comes, with its kick sound, and is shut behind him.
grep -q 'sound snd_kick' "$out/trace" || { echo "the gate never opened"; exit 1; }
g=$(thing "$out/gate.json" flippers_left)
[ "$(of frame "$g")" != 0 ] || { echo "the gate is shut as he passes: $g"; exit 1; }
p=$(player_of "$out/past_the_gate.json"); g=$(thing "$out/past_the_gate.json" flippers_left)
awk "BEGIN { exit !($(of x "$p") > 340 && $(of frame "$g") == 0) }" || { echo "not through a shut gate: $p / $g"; exit 1; }

# The spike at (448, 48) hangs while it shakes, and drops once he is past.
s=$(thing "$out/shaking.json" fallingspike)
[ "$(of y "$s")" = 48 ] || { echo "the spike fell early: $s"; exit 1; }
s=$(thing "$out/dropping.json" fallingspike)
[ -z "$s" ] || awk "BEGIN { exit !($(of y "$s") > 48) }" || { echo "the spike never dropped: $s"; exit 1; }

# Over the notch at x 544..575 the pipe's stream holds him up: his fall is slow and its bubbles fly.
p=$(player_of "$out/stream.json")
awk "BEGIN { exit !($(of x "$p") > 538 && $(of x "$p") < 582 && $(of vspeed "$p") < 1) }" || { echo "not held up over the pipe: $p"; exit 1; }
grep -q '"blownbubble": [1-9]' "$out/stream.json" || { echo "the pipe blows no bubbles"; exit 1; }

# Past the plant and the electric tile unharmed, then the lava at x 800..863 kills him.
p=$(player_of "$out/past_the_thorns.json") || { echo "the thorns killed him"; exit 1; }
awk "BEGIN { exit !($(of x "$p") > 770) }" || { echo "stopped by the thorns: $p"; exit 1; }
grep -q 'sound snd_ow' "$out/trace" && { echo "the thorns hurt him"; exit 1; }
grep -q '"deadpimo": 1' "$out/end.json" || { echo "the lava did not kill him"; exit 1; }
d=$(sed -n 's/^frame \([0-9]*\): sound snd_dead$/\1/p' "$out/trace")
[ -n "$d" ] && [ "$d" -gt 415 ] || { echo "he died before the lava (frame $d)"; exit 1; }
echo "gadgets run: ok"
