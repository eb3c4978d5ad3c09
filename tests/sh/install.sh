#!/bin/sh
# The game installed as a packager would: `cmake --install` into a prefix, the prefix moved elsewhere, and the
# installed sim plays the showcase level from there, with none of the sources in reach, exactly as the built
# one does. The desktop entry and the icon come with it.
set -e
build=${1:-build}
src=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
p="$work/moved"
for f in bin/tavisco-sim share/tavisco/assets/palette.txt share/tavisco/config/services.cfg \
         share/tavisco/src/campaign/rooms/order.txt share/tavisco/src/campaign/rooms/rm_template.room \
         share/applications/tavisco.desktop share/icons/hicolor/64x64/apps/tavisco.png; do
  test -e "$p/$f" || { echo "the install lacks $f"; exit 1; }
done
grep -q '^Exec=tavisco$' "$p/share/applications/tavisco.desktop" || { echo "the desktop entry runs nothing"; exit 1; }
[ "$(head -c 8 "$p/share/icons/hicolor/64x64/apps/tavisco.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  { echo "the icon is not a PNG"; exit 1; }

cp tests/rooms/rm_template.input "$work/run.input"
(cd "$work" && env -u TAVISCO_ROOT "$p/bin/tavisco-sim" --room rm_template --input run.input --frames 448 \
  --dump installed.json)
"$src/$build/tavisco-sim" --room rm_template --input tests/rooms/rm_template.input --frames 448 --dump "$work/built.json"
grep -q '"room": "rm_template"' "$work/installed.json" || { echo "the installed sim did not play rm_template"; exit 1; }
cmp -s "$work/installed.json" "$work/built.json" || { echo "the installed game plays differently:"; diff "$work/built.json" "$work/installed.json" | head; exit 1; }

# Without its files the installed game says where it looked, rather than running without assets.
rm -rf "$p/share/tavisco"
set +e
(cd "$work" && env -u TAVISCO_ROOT "$p/bin/tavisco-sim" --frames 1) 2>"$work/stderr"
status=$?
set -e
[ "$status" -ne 0 ] && grep -q "cannot find the game's files" "$work/stderr" || { echo "a game without files ran"; exit 1; }
echo "install: ok"
