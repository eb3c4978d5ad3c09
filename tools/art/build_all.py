#!/usr/bin/env python3
"""Regenerates every generated picture, then checks all the art loads. Run after editing a
generator; commit the generator together with the files it wrote."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
for script in ("fonts.py", "slopes.py", "ground.py", "terrain_tiles.py", "sprites.py", "items.py", "pickups.py", "switches.py", "effects.py", "enemies.py", "walkers.py", "shots.py", "goal.py", "warps.py", "platforms.py", "sky.py", "buttons.py", "hud.py", "logo.py", "screens.py", "frontend.py", "previews.py", "worldmap.py", "editor.py", "bricks.py", "pullables.py", "rides.py", "tibbo.py", "map_side_nodes.py", "letter.py", "check.py"):
    subprocess.run([sys.executable, os.path.join(HERE, script)], check=True)
