#!/bin/sh
# The front end by hand in the game's window on a virtual X display: keys typed into the window reach the
# title's menus (the options' delete menu writes slot A's fresh record into the game's own folder), back
# out of them, and start a game (Play, File A: the window then shows the world map's sea, which the title
# never shows). Usage: sh tests/sh/frontend_window.sh BUILD_DIR
set -u
build=${1:-build}
game="$build/tavisco"

tmp=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "frontend_window.sh: FAIL: $*" >&2
  for log in "$tmp"/*.log; do
    [ -s "$log" ] && { echo "--- $log"; grep -v '^ALSA lib' "$log" | tail -20; } >&2
  done
  exit 1
}

[ -x "$game" ] || fail "$game is missing (was the build made with TAVISCO_WITH_SDL=OFF?)"
for tool in Xvfb xdotool xwd od timeout; do
  command -v "$tool" >/dev/null 2>&1 || fail "needs $tool (see the package list in scripts/test)"
done

Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
i=0
while [ ! -s "$tmp/display" ]; do
  i=$((i + 1))
  [ "$i" -le 100 ] || fail "Xvfb did not start"
  sleep 0.1
done
DISPLAY=":$(tr -d '\n' <"$tmp/display")"
export DISPLAY
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# The game keeps its files in its own folder under XDG_DATA_HOME: a fresh one for this run.
data="$tmp/share"
mkdir -p "$data"
XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy "$game" >"$tmp/game.log" 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Tavisco$' | head -n 1)
[ -n "$window" ] || fail "no window named Tavisco appeared"

# Each key is held for a tenth of a second, so the game's frame sees it down, and let go for a quarter.
key() {
  xdotool keydown "$1" || fail "xdotool could not press $1"
  sleep 0.1
  xdotool keyup "$1" || fail "xdotool could not let go of $1"
  sleep 0.25
}
shoot() { xwd -silent -id "$window" -out "$1" || fail "xwd could not take a screenshot"; }

colour() { od -An -v -tx4 -w4 "$1" | grep -c -E "$2"; }
sea() { colour "$1" '2c80d8|d8802c'; }
grass() { colour "$1" '5cc83c|3cc85c'; }
# Waits (up to 40 s) until a screenshot shows many pixels of a colour, which a screen shows exactly only
# once its fade-in is over.
wait_for() {
  i=0
  while :; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game stopped by itself"
    shoot "$tmp/wait.xwd"
    [ "$($1 "$tmp/wait.xwd")" -ge 10000 ] && return 0
    i=$((i + 1))
    [ "$i" -le 80 ] || fail "$2"
    sleep 0.5
  done
}

# The game renders its sounds first, then the logo hands over to the title and the title fades in.
wait_for grass "the title's green hills never showed"
sleep 0.3
shoot "$tmp/title.xwd"
[ "$(sea "$tmp/title.xwd")" -lt 100 ] || fail "the title already shows the map's sea"
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Options (two down, jump), Delete, File A: slot A holds a fresh record.
key Down
key Down
key x
key x
key x
slot=$(find "$data" -name engine.so | head -n 1)
[ -n "$slot" ] || fail "the delete menu wrote no engine.so: the keys did not reach the title's menus"
echo "title menus: keys reached them (slot A written: $slot)"

# Back out twice to the title, then Play and File A.
key BackSpace
key BackSpace
key x
key x
wait_for sea "after Play and File A the window never showed the world map's sea"
shoot "$tmp/map.xwd"
n=$(sea "$tmp/map.xwd")
[ "$n" -ge 10000 ] || fail "after Play and File A the window shows no world map (only $n sea pixels)"
cp "$tmp/map.xwd" "$build/frontend_window.xwd"
echo "a game started: the window shows the world map ($n sea pixels; screenshot in $build/frontend_window.xwd)"
echo "frontend_window.sh: passed"
