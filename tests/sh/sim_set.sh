#!/bin/sh
# The sim's --set gives fields of the game's record before the first frame, refusing unknown fields and
# unfit values with status 2; --test-types lets rooms place the test types; a run without --data leaves no
# data folder behind.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

field() { grep -o "\"$2\": [-0-9.e]*" "$1" | head -1 | grep -o '[-0-9.e]*$'; }
expect_field() {
  got=$(field "$1" "$2")
  [ "$got" = "$3" ] || { echo "$4: $2 reads $got, want $3"; exit 1; }
}

# A room file, and the whole game from its logo, whose controller resets the record as it is made.
"$sim" --room-file tests/rooms/smoke.room --frames 1 --set powerup=3 --set lives_=1 --set timer=1 \
  --dump "$out/room.json"
expect_field "$out/room.json" powerup 3 "room file"
expect_field "$out/room.json" lives_ 1 "room file"
expect_field "$out/room.json" timer 1 "room file"
"$sim" --frames 1 --set powerup=3 --set coins=42 --set coins=7 --dump "$out/logo.json"
expect_field "$out/logo.json" powerup 3 "logo"
expect_field "$out/logo.json" coins 7 "the last of two settings of one field"
"$sim" --frames 1 --set file=slot2.sav --dump "$out/text.json"
grep -q '"file": "slot2.sav"' "$out/text.json" || { echo "a text field is not set"; exit 1; }

expect_refusal() {
  name=$1; shift
  set +e
  "$sim" --frames 1 "$@" >"$out/stdout" 2>"$out/stderr"
  got=$?
  set -e
  [ "$got" -eq 2 ] || { echo "expected status 2, got $got: $*"; exit 1; }
  grep -q "$name" "$out/stderr" || { echo "the message does not name $name: $*"; cat "$out/stderr"; exit 1; }
}
expect_refusal nosuchfield --set nosuchfield=1
expect_refusal powerup --set powerup=three
expect_refusal lives_ --set lives_=
expect_refusal worldmap --set worldmap=1
expect_refusal NAME=VALUE --set powerup
expect_refusal NAME=VALUE --set =3

# The test walker is no type of the game: only --test-types lets a room place it.
printf 'room rm_walk\nsize 64 64\nobjects\n  testwalker 32 32\n' >"$out/walk.room"
set +e
"$sim" --room-file "$out/walk.room" --frames 1 >/dev/null 2>"$out/stderr"
got=$?
set -e
[ "$got" -eq 2 ] && grep -q "unknown object type testwalker" "$out/stderr" ||
  { echo "the game itself placed a test walker (status $got)"; exit 1; }
"$sim" --test-types --room-file "$out/walk.room" --frames 1 --dump "$out/walk.json"
grep -q '"type": "testwalker"' "$out/walk.json" || { echo "--test-types placed no test walker"; exit 1; }

# Without --data the run makes its own folder in the temporary folder and removes it; a given one stays.
mkdir "$out/tmp"
TMPDIR="$out/tmp" "$sim" --frames 70 >/dev/null
[ -z "$(ls -A "$out/tmp")" ] || { echo "the run left its data folder behind: $(ls "$out/tmp")"; exit 1; }
mkdir "$out/data"
"$sim" --data "$out/data" --frames 70 >/dev/null
test -s "$out/data/Settings.dat" || { echo "the given data folder lost its settings"; exit 1; }
echo "sim set: ok"
