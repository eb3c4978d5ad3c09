#!/usr/bin/env python3
"""Draws the water's splash and surface, and the gadgets and hazards: quicksand, the blow pipes, the
flip panels, the falling spike, the hurting blocks, the thorny plant, the electric tile, lava and its
slope pieces, and the wall-run ramps.

Water keeps the water enemies' blues (x, z, Z) with white foam; sand and quicksand the earth browns;
lava the golds and reds of fire; metal the greys. Light comes from the top left.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402


# ---------------------------------------------------------------- the splash

def splash_frames():
    """A crown of water thrown up round a body that went through the surface (row 15): a middle
    spout and drops on both sides that rise, spread and fall back, five frames."""
    frames = []
    for t in range(5):
        c = Canvas(16, 16)
        # The foam ring on the surface, wider as the crown spreads.
        ring = 3 + t
        for x in range(8 - ring, 8 + ring):
            c.set(x, 15, "w" if (x + t) % 3 else "x")
            if t < 4:
                c.set(x, 14, "x" if abs(x - 7.5) > ring - 2 else "w")
        # The drops: each flies out on its own arc, lit on its upper left.
        for (vx, vy, size) in ((-1.5, -3.2, 2), (1.5, -3.2, 2), (-2.6, -2.2, 1), (2.6, -2.2, 1), (0, -4.0, 2)):
            tt = t + 1.0
            px = 7.5 + vx * tt
            py = 14 + vy * tt + 0.55 * tt * tt
            if py > 15 or py < 0:
                continue
            x, y = int(round(px)), int(round(py))
            if size == 2:
                c.set(x, y, "w")
                c.set(x + 1, y, "x")
                c.set(x, y + 1, "x")
                c.set(x + 1, y + 1, "z")
            else:
                c.set(x, y, "x")
        # The spout in the middle, tall at first, falling back into the ring.
        top = [7, 4, 6, 10, 13][t]
        for y in range(top, 15):
            c.set(7, y, "w" if y < top + 2 else "x")
            c.set(8, y, "x" if y < top + 2 else "z")
        c.outline("Z", diagonal=False)
        frames.append(c.rows())
    return frames


def water():
    artlib.write_sprite("spr_splash", splash_frames(), (0, 0), "box", """
The splash where the player goes into or out of the water: a spout and drops that rise, spread and
fall back into a foam ring, five frames. 16 x 16 with origin 0 0: it is made 8 pixels left of the
player's middle and 17 below his top, so the ring lies on the surface under his feet. Mask box: it
never collides.""")


if __name__ == "__main__":
    water()
