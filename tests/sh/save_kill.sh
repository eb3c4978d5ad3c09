#!/bin/sh
# Saving survives a kill at any moment: a program saves the three slots over and over and is killed with
# -9 at random moments, some dozens of times; after each kill every slot file loads whole, of one save,
# and no ".bak" twin has appeared.
set -e
build=${1:-build}
tool="$build/save-loop"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
rounds=${SAVE_KILL_ROUNDS:-40}

# First all three slots are there.
"$tool" "$dir" 0 &
pid=$!
tries=0
while [ ! -f "$dir/engine.so" ] || [ ! -f "$dir/libcodecs.so" ] || [ ! -f "$dir/installation.so" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 500 ] || { kill -9 "$pid"; echo "the slots were never written"; exit 1; }
  sleep 0.01
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
"$tool" --check "$dir" >/dev/null || { echo "a slot does not load after the first kill"; exit 1; }

round=1
landed=0
while [ "$round" -le "$rounds" ]; do
  pause=$(awk -v r="$round" 'BEGIN { srand(r * 7919 + 13); printf "%.3f", 0.002 + rand() * 0.06 }')
  "$tool" "$dir" $((round * 1000000)) &
  pid=$!
  sleep "$pause"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  newest=$("$tool" --check "$dir") || { echo "a slot does not load after kill $round (at ${pause}s)"; exit 1; }
  [ "$newest" -lt $((round * 1000000)) ] || landed=$((landed + 1))
  round=$((round + 1))
done
# Most rounds must have saved something before the kill, or the test shows nothing.
[ $((landed * 2)) -gt "$rounds" ] || { echo "only $landed of $rounds rounds saved before their kill"; exit 1; }
echo "save_kill: $rounds kills, $landed of them after new saves, every slot loads"
