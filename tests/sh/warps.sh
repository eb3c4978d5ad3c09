#!/bin/sh
# Two rooms joined by a pipe and a door: the player goes down the first room's pipe, comes up out of the
# second room's pipe by the exit's arrival code, walks to the door and goes through it back into the first
# room, where he stands at the door exit's place. Shots of the trip go with the dump.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=${WARP_SHOTS:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$WARP_SHOTS" ] || trap 'rm -rf "$out"' EXIT

"$sim" --room-file tests/rooms/warps_a.room --room-file tests/rooms/warps_b.room --input tests/rooms/warps.input \
  --frames 560 --trace \
  --shot 148:"$out/on_the_pipe.png" --shot 210:"$out/out_of_the_pipe.png" --shot 445:"$out/in_the_door.png" \
  --shot 520:"$out/back.png" --dump-at 220:"$out/arrived.json" --dump "$out/run.json" >"$out/trace.txt"
for shot in on_the_pipe out_of_the_pipe in_the_door back; do
  test -s "$out/$shot.png" || { echo "no screenshot $shot"; exit 1; }
done

player_x() { tr -d '\n' <"$1" | grep -o '"player": {[^}]*}' | sed 's/.*"x": \([-0-9.e]*\).*/\1/'; }
grep -q 'room start rm_warps_b' "$out/trace.txt" || { echo "the pipe did not lead to the second room"; exit 1; }
grep -q '"room": "rm_warps_b"' "$out/arrived.json" || { echo "not in the second room at frame 220"; exit 1; }
x=$(player_x "$out/arrived.json")
[ "$x" = "112" ] || { echo "he came out at x $x, not out of the second room's pipe at 112"; exit 1; }
warps=$(grep -c 'sound snd_warp' "$out/trace.txt")
[ "$warps" -ge 2 ] || { echo "only $warps pipe sounds: in and out"; exit 1; }
grep -q 'sound snd_door' "$out/trace.txt" || { echo "no door sound"; exit 1; }
[ "$(grep -c 'room start rm_warps_a' "$out/trace.txt")" -eq 2 ] || { echo "the door did not lead back"; exit 1; }
grep -q '"room": "rm_warps_a"' "$out/run.json" || { echo "not back in the first room at the end"; exit 1; }
x=$(player_x "$out/run.json")
[ "$x" = "728" ] || { echo "back at x $x, not at the door exit's 728"; exit 1; }
echo "warps: ok (down the pipe, up out of the other, back through the door)"
