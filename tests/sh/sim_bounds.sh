#!/bin/sh
# The sim refuses what it cannot do and says so: files it cannot write (a full disk, a device, a FIFO), a
# folder as its input, a display too big, and rooms too big or naming what does not exist. A failed save of
# the played time is told once and the run goes on.
set -e
build=${1:-build}
sim="$build/tavisco-sim"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fails() {
  set +e
  "$@" >"$out/stdout" 2>"$out/stderr"
  got=$?
  set -e
  if [ "$got" -eq 0 ]; then echo "status 0 for: $*"; exit 1; fi
  if [ ! -s "$out/stderr" ]; then echo "no message for: $*"; exit 1; fi
}
says() {
  grep -q -- "$1" "$out/stderr" || { echo "the message lacks '$1':"; cat "$out/stderr"; exit 1; }
}

# A dump onto a device, and onto a disk with no room left (a file size limit stands in for a full disk).
fails "$sim" --frames 2 --dump /dev/full
says "/dev/full"
fails sh -c "trap '' XFSZ; ulimit -f 1; exec \"$sim\" --frames 2 --dump \"$out/full.json\""
says "full.json"
[ ! -e "$out/full.json" ] || { echo "a dump that failed left a file"; exit 1; }

# A shot refuses to replace a FIFO (or anything else that is not a regular file).
mkfifo "$out/pipe.png"
fails "$sim" --frames 2 --shot 1:"$out/pipe.png"
says "not a regular file"
[ -p "$out/pipe.png" ] || { echo "the FIFO was replaced"; exit 1; }

fails "$sim" --frames 2 --input tests/rooms
says "a folder"
fails "$sim" --frames 2 --display 99999999999x5
says "at most"

room() { printf 'room rm_b\n%s\n' "$1" >"$out/b.room"; }
for line in 'view 65537 65537' 'size 4193792 4193856' 'size 1000000000 16' 'view 0 216' 'view 384 -1' \
            'view 384 216 follow nosuchtype' 'background 99' 'foreground 42'; do
  room "$line"
  fails "$sim" --room-file "$out/b.room" --frames 2 --shot 1:"$out/b.png"
  says "b.room:2:"
done

# The data folder cannot be written (it is a file): the run goes on and says so once.
: >"$out/data"
"$sim" --data "$out/data" --frames 200 >/dev/null 2>"$out/stderr"
n=$(grep -c "cannot save the played time" "$out/stderr" || true)
[ "$n" -eq 1 ] || { echo "the failed save was told $n times:"; cat "$out/stderr"; exit 1; }
echo "sim bounds: ok"
