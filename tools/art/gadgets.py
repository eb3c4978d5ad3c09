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


def watertop_frames():
    """The surface row: a foam-lit crest that rolls one pixel a frame in a 16-pixel wave, deep
    water under it with the water tiles' light streaks."""
    frames = []
    for t in range(4):
        c = Canvas(16, 16)
        for x in range(16):
            crest = 2 + round(math.sin((x + 4 * t) * math.pi / 8))
            for y in range(crest, 16):
                ch = "z"
                if y == crest:
                    ch = "w"
                elif y <= crest + 1:
                    ch = "x"
                elif (x + 2 * y + 4 * t) % 11 == 0 and y > 6:
                    ch = "x"
                c.set(x, y, ch)
        frames.append(c.rows())
    return frames


def grains(c, x0, y0, w, h, t, seed):
    """Sand: earth browns with darker grains that drift down as the sand swallows."""
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            v = (x * 7 + (y - t) * 13 + seed) % 17
            ch = "e" if v < 9 else "b"
            if v == 16 or v == 4:
                ch = "d"
            c.set(x, y, ch)


def quicksand_frames(surface):
    frames = []
    for t in range(4):
        c = Canvas(16, 16)
        grains(c, 0, 0, 16, 16, t, 3)
        if surface:
            # A sagging top with a whirl that turns: the surface reads as moving ground.
            for x in range(16):
                dip = 1 + (1 if 4 <= x <= 11 else 0) + (1 if 6 <= x <= 9 else 0)
                for y in range(dip):
                    c.set(x, y, ".")
                c.set(x, dip, "y" if (x + t) % 4 else "e")
            for k in range(3):
                a = (t * 0.5 + k * 2.1)
                c.set(int(8 + 3.5 * math.cos(a)), int(6 + 1.5 * math.sin(a)), "d")
        frames.append(c.rows())
    return frames


def pipe_mouth(length, across=16):
    """A pipe end of `length` pixels across its mouth: metal rim, dark throat, lit from the left."""
    c = Canvas(length, across)
    c.rect(0, 0, length, across, "n")
    c.rect(1, 1, length - 2, 5, "l")
    c.rect(1, 1, length - 2, 1, "w")
    c.rect(3, 6, length - 6, across - 7, "m")
    c.rect(5, 7, length - 10, across - 9, "k")
    for x in range(6, length - 6, 4):
        c.set(x, 3, "v")
    return c.rows()


def rotate(rows):
    """Rows turned a quarter clockwise."""
    h, w = len(rows), len(rows[0])
    return ["".join(rows[h - 1 - y][x] for y in range(h)) for x in range(w)]


def flipper_frames():
    """A lying panel of four cells: a bolted wooden gate on a metal frame; frames 1 and 2 swing it
    open (thinner as it turns), frame 3 shows it pressed (bowed and lit)."""
    frames = []
    for f in range(4):
        c = Canvas(64, 16)
        c.rect(0, 0, 64, 16, ".")
        if f == 0 or f == 3:
            top = 1 if f == 3 else 0
            c.rect(0, top, 64, 16 - top, "k")
            c.rect(1, top + 1, 62, 14 - top, "b")
            c.rect(1, top + 1, 62, 2, "e" if f == 0 else "y")
            c.rect(1, 13, 62, 2, "d")
            for x in range(8, 64, 16):
                c.set(x, 7, "l")
                c.set(x + 1, 8, "m")
        else:
            thick = 8 if f == 1 else 3
            y0 = (16 - thick) // 2
            c.rect(0, y0, 64, thick, "k")
            if thick > 2:
                c.rect(1, y0 + 1, 62, thick - 2, "b")
                c.rect(1, y0 + 1, 62, 1, "e")
        # The hinges at both ends stay put.
        for x in (0, 60):
            c.rect(x, 5, 4, 6, "m")
            c.rect(x, 5, 4, 1, "v")
        frames.append(c.rows())
    return frames


def spike_frames():
    """An icicle of stone hanging from its root: grey, lit on its left face; frame 1 is it shaking,
    a pixel aside."""
    c = Canvas(16, 16)
    for y in range(16):
        half = max(0, 7 - y * 7 // 15)
        for x in range(8 - half - 1, 8 + half + 1):
            c.set(x, y, "l" if x < 8 else "m")
        c.set(8 - half - 1, y, "v")
    c.rect(2, 0, 12, 2, "n")
    c.outline("k", diagonal=False)
    frame0 = c.rows()
    return [frame0, c.shifted(1).rows()]


def thorn_block():
    """A block of thorns: a knot of dark vines, each edge set with pale, sharp thorns pointing out."""
    c = Canvas(16, 16)
    c.rect(2, 2, 12, 12, "H")
    c.rect(3, 3, 10, 10, "h")
    c.rect(5, 4, 5, 3, "g")
    c.rect(4, 5, 2, 4, "g")
    c.set(5, 5, "a")
    for k in (4, 8, 12):
        for (x, y) in ((k - 1, 1), (k, 1), (k, 0)):      # top
            c.set(x, y, "v" if y else "w")
        for (x, y) in ((k - 1, 14), (k, 14), (k, 15)):   # bottom
            c.set(x, y, "l" if y == 14 else "m")
        for (x, y) in ((1, k - 1), (1, k), (0, k)):      # left
            c.set(x, y, "v" if x else "w")
        for (x, y) in ((14, k - 1), (14, k), (15, k)):   # right
            c.set(x, y, "l" if x == 14 else "m")
    for (x, y) in ((7, 9), (10, 6), (9, 11)):
        c.set(x, y, "w")
    return c.rows()


def electric_frames():
    """An electric tile: a dark metal plate with a bolt of light that flickers across it."""
    frames = []
    paths = ([(2, 8), (5, 5), (8, 9), (11, 4), (14, 8)], [(2, 6), (6, 10), (9, 5), (13, 10), (14, 7)],
             [(2, 9), (4, 4), (8, 7), (12, 11), (14, 6)], [(2, 7), (6, 6), (9, 10), (11, 6), (14, 9)])
    for pts in paths:
        c = Canvas(16, 16)
        c.rect(0, 0, 16, 16, "k")
        c.rect(1, 1, 14, 14, "n")
        c.rect(1, 1, 14, 1, "m")
        for (a, b) in zip(pts, pts[1:]):
            steps = max(abs(b[0] - a[0]), abs(b[1] - a[1]))
            for i in range(steps + 1):
                x = a[0] + (b[0] - a[0]) * i // steps
                y = a[1] + (b[1] - a[1]) * i // steps
                c.set(x, y, "y")
                if c.get(x, y + 1) == "n":
                    c.set(x, y + 1, "o")
        frames.append(c.rows())
    return frames


def plant_frames():
    """A thorny plant: a stalk in its own cell and a bulb of thorns in the cell over it that sways."""
    frames = []
    for t in range(4):
        c = Canvas(16, 32)
        sway = (0, 1, 0, -1)[t]
        for y in range(16, 32):
            c.set(7, y, "h")
            c.set(8, y, "H")
        for (y, side) in ((22, -1), (27, 1)):
            for k in range(3):
                c.set(8 + side * (k + 1), y - k, "g")
        c.disc(8 + sway, 9, 6, light="a", mid="g", dark="h")
        for a in range(8):
            ang = a * math.pi / 4
            c.set(int(8 + sway + 7 * math.cos(ang)), int(9 + 7 * math.sin(ang)), "w")
        c.set(6 + sway, 7, "r")
        c.set(10 + sway, 11, "r")
        c.outline("k", diagonal=False)
        frames.append(c.rows())
    return frames


def lava_frames(shape=None):
    """Lava: a bright crust of gold over glowing reds, its bubbles and light bands rolling by. A
    slope-shaped piece keeps only the pixels under its slope line."""
    frames = []
    for t in range(4):
        c = Canvas(16, 16)
        for y in range(16):
            for x in range(16):
                v = math.sin((x + 2 * t) * 0.8) + math.sin((y * 1.3 - t) * 0.9)
                ch = "O" if v > 0.6 else ("r" if v > -0.8 else "R")
                if y < 2:
                    ch = "y" if (x + t) % 5 else "o"
                c.set(x, y, ch)
        bx = (3 + 5 * t) % 16
        c.set(bx, 1, "w")
        c.set(bx, 2, "y")
        if shape:
            for y in range(16):
                for x in range(16):
                    if not shape(x, y):
                        c.set(x, y, ".")
            # The crust follows the slope.
            for x in range(16):
                for y in range(16):
                    if c.get(x, y) != ".":
                        c.set(x, y, "y")
                        break
        frames.append(c.rows())
    return frames


def ramp(up_right, upside_down):
    """A wall-run ramp: a riveted steel quarter-pipe rising into the wall, lit from the top left,
    in the exact shape of the curved slope it lays down (the slope's mask)."""
    mask = artlib.load_sprite(os.path.join(artlib.SPRITES, "spr_slope_sr.sprite")).frames[0]
    c = Canvas(16, 16)
    for x in range(16):
        col = [y for y in range(16) if mask[y][x] != "."]
        if not col:
            continue
        top = col[0]
        for y in col:
            ch = "m"
            if y == top:
                ch = "w"
            elif y == top + 1 or x == 15:
                ch = "l"
            elif y >= 14:
                ch = "n"
            c.set(x, y, ch)
    c.set(13, 8, "k")
    c.set(8, 13, "k")
    rows = c.rows()
    if not up_right:
        rows = [r[::-1] for r in rows]
    if upside_down:
        rows = rows[::-1]
    return rows


def gadgets():
    artlib.write_sprite("spr_watertop", watertop_frames(), (0, 0), "box", """
The water's surface row: a foam-lit crest rolling along, four frames at frame speed 0.15. 16 x 16
with origin 0 0, one cell of the grid. Mask box: nothing collides with it.""")
    artlib.write_sprite("spr_quicksand", quicksand_frames(True), (0, 0), "box", """
The top of quicksand: sagging sand with a slow whirl, four frames at frame speed 0.15. 16 x 16
with origin 0 0, one cell. Mask box of the whole cell, so the player sinks as soon as he is in it.""")
    artlib.write_sprite("spr_quicksand2", quicksand_frames(False), (0, 0), "box 0 0 15 15", """
The body of quicksand under its top: grains drifting down, four frames. 16 x 16, origin 0 0, the
whole cell as its mask.""")
    top = pipe_mouth(32)
    artlib.write_sprite("spr_blowpipe_top", [top], (0, 0), "box", """
A blow pipe's mouth facing up: a metal rim round a dark throat. 32 x 16 with origin 0 0: its
bubbles leave along its top edge, 2 to 30 pixels from its left. Mask box.""")
    artlib.write_sprite("spr_blowpipe_bottom", [top[::-1]], (0, 0), "box", """
A blow pipe's mouth facing down. 32 x 16 with origin 0 0: its bubbles leave along its bottom
edge (y + 16). Mask box.""")
    left = rotate(top)[::-1]
    left = [r[::-1] for r in rotate(top)]
    artlib.write_sprite("spr_blowpipe_left", [rotate(top[::-1])], (0, 0), "box", """
A blow pipe's mouth facing left. 16 x 32 with origin 0 0: its bubbles leave along its left edge,
2 to 30 pixels from its top. Mask box.""")
    artlib.write_sprite("spr_blowpipe_right", [rotate(top)], (0, 0), "box", """
A blow pipe's mouth facing right. 16 x 32 with origin 0 0: its bubbles leave along its right
edge (x + 16). Mask box.""")
    lying = flipper_frames()
    artlib.write_sprite("spr_flippers_top", lying, (0, 0), "box 0 0 63 15", """
A lying flip panel: a bolted wooden gate between two hinges; frames 0 shut, 1 and 2 swinging
open, 3 pressed. 64 x 16 with origin 0 0: four cells, as long as its wall. Mask box of the
whole panel.""")
    artlib.write_sprite("spr_flippers_bottom", [f[::-1] for f in lying], (0, 0), "box 0 0 63 15", """
The lying flip panel that lets the player up through it, lit as the other. 64 x 16 with origin
0 0, four cells. Frames as spr_flippers_top.""")
    artlib.write_sprite("spr_flippers_left", [rotate(f[::-1]) for f in lying], (0, 0), "box 0 0 15 63", """
An upright flip panel that lets the player through to the right. 16 x 64 with origin 0 0, four
cells tall. Frames as spr_flippers_top.""")
    artlib.write_sprite("spr_flippers_right", [rotate(f) for f in lying], (0, 0), "box 0 0 15 63", """
An upright flip panel that lets the player through to the left. 16 x 64 with origin 0 0, four
cells tall. Frames as spr_flippers_top.""")
    artlib.write_sprite("spr_fallingspike", spike_frames(), (0, 0), "box 2 0 13 15", """
A falling spike: a stone icicle hanging from its root; frame 1 is its shake. 16 x 16 with origin
0 0, the cell of its wall. Mask box a little narrower than the cell (the icicle's own width).""")
    artlib.write_sprite("spr_hurtsolid", [thorn_block()], (0, 0), "box 0 0 15 15", """
The hurting block: a knot of dark vines with pale thorns every way. 16 x 16 with origin 0 0, one
cell, its mask the whole cell like any solid.""")
    artlib.write_sprite("spr_hurtsolid2", [electric_frames()[0]], (0, 0), "box 0 0 15 15", """
The electric tile's hurting piece (drawn by the tile itself, not by the piece). 16 x 16 with
origin 0 0, the whole cell.""")
    artlib.write_sprite("spr_electro", electric_frames(), (0, 0), "box 0 0 15 15", """
An electric tile: a dark metal plate with a flickering bolt, four frames at frame speed 0.15.
16 x 16 with origin 0 0, one cell (its hurting piece is the same cell).""")
    artlib.write_sprite("spr_hurtplant", plant_frames(), (0, 16), "box", """
A thorny plant: a stalk in its own cell and a swaying bulb of thorns over it, four frames at
frame speed 0.15. 16 x 32 with origin 0 16: the plant's place is the stalk's cell, and the bulb
fills the cell above, where its hurting piece lies. Mask box: the plant itself never collides.""")
    artlib.write_sprite("spr_lava", lava_frames(), (0, 0), "box 0 0 15 15", """
Lava: a gold crust over rolling reds with a bubble going by, four frames at frame speed 0.15.
16 x 16 with origin 0 0, one cell; its mask is the whole cell, so a player who sinks into it dies.""")
    for name, shape, what in (
            ("spr_lava_r", lambda x, y: y >= 15 - x, "rising to the right"),
            ("spr_lava_l", lambda x, y: y >= x, "rising to the left"),
            ("spr_lava_sr", lambda x, y: y >= 15 - math.sqrt(max(0, 256 - (15 - x) ** 2)) + 1 or x == 15, "a steep curve rising to the right"),
            ("spr_lava_sl", lambda x, y: y >= 15 - math.sqrt(max(0, 256 - x ** 2)) + 1 or x == 0, "a steep curve rising to the left")):
        artlib.write_sprite(name, lava_frames(shape), (0, 0), "box", f"""
A slope-shaped piece of a lava lake's edge, {what}, glowing with the lava, four frames. 16 x 16
with origin 0 0, one cell. Mask box: the piece has no behaviour; lava itself kills.""")
    for name, right, flip, what in (("spr_walltriangle_r", True, False, "rising into a wall on the right"),
                                    ("spr_walltriangle_l", False, False, "rising into a wall on the left"),
                                    ("spr_walltriangle_ir", True, True, "upside down, for a ceiling on the right"),
                                    ("spr_walltriangle_il", False, True, "upside down, for a ceiling on the left")):
        artlib.write_sprite(name, [ramp(right, flip)], (0, 0), "box 0 0 15 15", f"""
A wall-run ramp, {what}: a riveted steel quarter-pipe. 16 x 16 with origin 0 0, the cell of the
curved slope it lays down. Mask box of the whole cell, so a player running into the ramp touches
it.""")


if __name__ == "__main__":
    water()
    gadgets()
