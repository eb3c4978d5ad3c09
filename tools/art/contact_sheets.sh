#!/bin/sh
# The animation contact sheets from the sim: every form of the player in each pose row of
# tests/rooms/player_forms.room, and every ground walker's cycle in tests/rooms/walker_cycles.room,
# shot every few frames and cut per figure.  tools/art/contact_sheets.sh BUILD OUTDIR
set -e
build=${1:-build}
out=${2:-out/contact}
mkdir -p "$out/frames"
art=$(dirname "$0")

# The player: the room shot at frames 3, 9 and 15 (fallers in the air, walkers and skidders moving),
# then every frame of each form's walk, run, jump, run-jump and skid sprites from the sprite files.
"$build/tavisco-sim" --room-file tests/rooms/player_forms.room --frames 16 --shot 3:"$out/frames/forms_3.png" \
  --shot 9:"$out/frames/forms_9.png" --shot 15:"$out/frames/forms_15.png" >/dev/null
python3 "$art/contact.py" -o "$out/forms_room.png" --box 0 0 384 216 --scale 2 \
  "$out/frames/forms_3.png" "$out/frames/forms_9.png" "$out/frames/forms_15.png" >/dev/null
forms="small big fire hammer leaf kordap frog bomb ice super carrot ninja bee shell penguin propeller boomerang"
for pose in walk run jump runjump skid; do
  names=""
  for form in $forms; do
    [ -f "assets/sprites/spr_pimo_${form}_$pose.sprite" ] && names="$names spr_pimo_${form}_$pose"
  done
  # shellcheck disable=SC2086
  python3 "$art/sheet.py" -o "$out/forms_$pose.png" --scale 3 --columns 3 $names >/dev/null
done

# The walkers: a shot every 4 frames, cut per pen (96 x 48, four pens to a shelf).
shots=""
args=""
for f in 40 44 48 52 56 60 64 68 72 76 80 84; do
  shots="$shots $out/frames/walkers_$f.png"
  args="$args --shot $f:$out/frames/walkers_$f.png"
done
# shellcheck disable=SC2086
"$build/tavisco-sim" --room-file tests/rooms/walker_cycles.room --frames 85 $args >/dev/null
# Each pen's lowest 32 rows above its floor, where the walker walks (the tall walker's full height).
boxes=""
for y in 16 64 112 160; do
  for x in 0 96 192 288; do boxes="$boxes --box $x $y 96 32"; done
done
# shellcheck disable=SC2086
python3 "$art/contact.py" -o "$out/walkers.png" --scale 3 $boxes $shots >/dev/null
# And every frame of each walker's sprites, side by side.
# shellcheck disable=SC2086
python3 "$art/sheet.py" -o "$out/walker_sprites.png" --scale 4 --columns 3 spr_vrolket spr_paravrolket \
  spr_roundvrolket spr_plevrum spr_plevrum_red spr_plevrum_hyper spr_nebridbeetle spr_drollek spr_spike \
  spr_yomber2 spr_trenvo spr_trenvo_body spr_vaskel spr_jumpingplevrum spr_oshmel_red spr_skandipshoe \
  spr_bubblevrolket spr_pimo_dead spr_skidsmoke spr_smoke >/dev/null
echo "$out"
