#!/usr/bin/env python3
"""Draws the player's shots and what they leave: the fire ball, the ice ball, the hammer, the small
bomb, the bouncing ball, the throwing star, the boomerang, the star power's aura, the four ice blocks
around a frozen enemy and their shards.

Shots spin: each is one drawing turned a quarter at a time (exact turns, so the pixels stay crisp), so
the light that sits on the top left of the first frame travels round with it, as it does on a thing
that really tumbles. Fire is the golds and reds, ice the sky and water blues, metal the greys.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from effects import shard_frames  # noqa: E402


def turn(rows):
    """A square drawing turned a quarter clockwise."""
    n = len(rows)
    return ["".join(rows[n - 1 - x][y] for x in range(n)) for y in range(n)]


def spins(rows, n=4):
    frames = [rows]
    for _ in range(n - 1):
        frames.append(turn(frames[-1]))
    return frames


def pad_top(rows, n):
    return ["." * len(rows[0])] * n + rows


# ---------------------------------------------------------------- fire ball and ice ball

FIRE = [
    "..kkk...",
    ".kyyOk..",
    "kywyoOk.",
    "kyyooOrk",
    "kOooORrk",
    ".kOORRk.",
    "..krRk..",
    "...kk...",
]

ICE = [
    "..kkkk..",
    ".kwcxzk.",
    "kwwcxxzk",
    "kccxxzZk",
    "kxxxzzZk",
    "kzxzzZZk",
    ".kzZZZk.",
    "..kkkk..",
]


def balls():
    why = """
8 x 12 with origin 4 0; the ball is the lower 8 x 8, so its box runs from y + 4 to y + 11. Made at the
player's waist (his y + 16) it starts 4 pixels over the ground he stands on, and landing sets it 12 pixels
above the ground's top: its bottom row then rests on the ground, which is what makes it bounce."""
    artlib.write_sprite("spr_fireball", [pad_top(f, 4) for f in spins(FIRE)], (4, 0), "box", """
The fire ball: a hot gold core in a red flame with a flick of a tail, tumbling a quarter turn a frame.""" + why)
    artlib.write_sprite("spr_iceball", [pad_top(f, 4) for f in spins(ICE)], (4, 0), "box", """
The ice ball: a clear blue ball of ice with a white glint, tumbling as it bounces.""" + why)


# ---------------------------------------------------------------- hammer

HAMMER = [
    "................",
    "..kkkkkkkk......",
    ".kvllllllmk.....",
    ".klvllllmmnk....",
    ".klllllmmmnk....",
    ".kmmmmmmmnnk....",
    "..knnnnnnnk.....",
    "...kkkebkkk.....",
    "......kebk......",
    "......kebk......",
    "......kedk......",
    "......kbdk......",
    "......kbdk......",
    "......kbdk......",
    "......kddk......",
    ".......kk.......",
]


def hammer():
    artlib.write_sprite("spr_hammer", spins(HAMMER), (8, 0), "box", """
The thrown hammer: a steel head on a wooden handle, turning end over end, four frames.
16 x 16 with origin 8 0 at the middle of its top: made at the player's waist, it is mirrored about its
middle when it flies left. Mask box over the whole cell: it hits what it flies through.""")


# ---------------------------------------------------------------- small bomb

BOMB = [
    [
        "....yO..",
        "...kbk..",
        "..kkkkk.",
        ".knwnnnk",
        ".kwnnnnk",
        ".knnnnEk",
        ".knnnEEk",
        "..kkkkk.",
    ],
    [
        "...O.y..",
        "...kbk..",
        "..kkkkk.",
        ".knwnnnk",
        ".kwnnnnk",
        ".knnnnEk",
        ".knnnEEk",
        "..kkkkk.",
    ],
    [
        "....wy..",
        "...kbk..",
        "..kkkkk.",
        ".knwnnnk",
        ".kwnnnnk",
        ".knnnnEk",
        ".knnnEEk",
        "..kkkkk.",
    ],
]


def minibomb():
    artlib.write_sprite("spr_minibomb", BOMB, (0, 0), "box", """
The small bomb: a round iron bomb with a glint on its upper left and a fuse that sputters, three frames.
8 x 8 with origin 0 0: thrown from 4 pixels left of the player's middle it is centred on him, and its
blast comes at (x + 4, y + 3), over its middle. Mask box over the whole bomb.""")


# ---------------------------------------------------------------- bouncing ball

SUPER = [
    "..kkkk..",
    ".kwyyok.",
    "kwyyooOk",
    "kyyoOOOk",
    "krrrrrRk",
    "korrrRRk",
    ".kOORRk.",
    "..kkkk..",
]


def superball():
    artlib.write_sprite("spr_superball", spins(SUPER), (4, 0), "box", """
The bouncing ball: a hard rubber ball, gold over a red band, spinning as it rebounds, four frames.
8 x 8 with origin 4 0: made at the player's middle. Mask box over the whole ball: it turns where its
edge meets a surface.""")


# ---------------------------------------------------------------- throwing star

SHURIKEN = [
    "....k....",
    "...kvk...",
    "...klk...",
    ".kkmlmkk.",
    "kvllnlmnk",
    ".kkmnmkk.",
    "...kmk...",
    "...knk...",
    "....k....",
]


def shuriken():
    artlib.write_sprite("spr_shuriken", [SHURIKEN], (4, 4), "box", """
The throwing star: four steel points round a dark middle. It turns 60 degrees a frame by its angle, so one
frame is drawn and the game turns it.
9 x 9 with origin 4 4 at its middle, which it turns about. Mask box over the whole star.""")


# ---------------------------------------------------------------- boomerang

BOOMERANG = [
    "................",
    "..kkkk..........",
    ".kyoook.........",
    ".koooOYk........",
    "..kOOOYk........",
    "...kOOYYk.......",
    "....kOYYk.......",
    ".....kOYYkkkkk..",
    ".....kOYYooooYk.",
    "......kOYYYYYYk.",
    ".......kYYYYYk..",
    "........kkkkk...",
    "................",
    "................",
    "................",
    "................",
]


def boomerang():
    artlib.write_sprite("spr_boomerang_b", spins(BOOMERANG), (0, 0), "box", """
The boomerang: a bent blade of orange wood, whirling a quarter turn a frame.
16 x 16 with origin 0 0: thrown from 8 pixels left of the player's middle it starts centred on him.
Mask box over the blade.""")


# ---------------------------------------------------------------- star power's aura

def aura_frame(t):
    c = Canvas(24, 40)
    # Four glints run round the player's outline, a quarter of the way apart, each a small cross.
    path = []
    for y in range(4, 36, 2):
        path.append((3, y))
    for x in range(3, 21, 2):
        path.append((x, 37))
    for y in range(36, 3, -2):
        path.append((20, y))
    for x in range(20, 2, -2):
        path.append((x, 2))
    n = len(path)
    for k in range(4):
        px, py = path[(k * n // 4 + t * n // 16) % n]
        c.set(px, py, "w")
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            c.set(px + dx, py + dy, "y")
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            c.set(px + dx, py + dy, "o")
    return c.rows()


def aura():
    artlib.write_sprite("spr_invincibility", [aura_frame(t) for t in range(4)], (12, 4), "box", """
The star power's aura: four golden glints running round the player's outline, four frames.
24 x 40 with origin 12 4: on the player's place (the middle of his top) it frames his 32-pixel height
with 4 pixels to spare on each side. It takes the player's mask to strike with, so the picture's size
does not matter to what it hits.""")


# ---------------------------------------------------------------- ice blocks and shards

def ice_frame(w, h, t):
    """An ice block's rim, clear inside (the game draws the frozen enemy and a pale fill there), lit on
    its top left, with a glint that slides down across it over the frames."""
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            edge = x == 0 or y == 0 or x == w - 1 or y == h - 1
            rim = x == 1 or y == 1 or x == w - 2 or y == h - 2
            if edge:
                c.set(x, y, "k")
            elif rim:
                c.set(x, y, "w" if (x == 1 or y == 1) and x < w - 2 and y < h - 2 else "z")
    # Light corner and a few frosty pixels inside the rim.
    for (x, y) in ((2, 2), (3, 2), (2, 3)):
        c.set(x, y, "c")
    for (x, y) in ((w - 3, h - 3), (w - 4, h - 3), (w - 3, h - 4)):
        c.set(x, y, "x")
    # The glint: a short diagonal streak moving from the top left toward the bottom right.
    span = w + h
    start = 2 + t * span // 4
    for k in range(3):
        for d in range(h):
            x = start - d + k
            y = d
            if 2 <= x < w - 2 and 2 <= y < h - 2 and (d + k) % 1 == 0:
                c.set(x, y, "w" if k == 1 else "c")
    return c.rows()


def ice_blocks():
    why = """
Origin 0 0 at the top left: the block is made where the frozen enemy's picture had its top left, so it
covers the enemy's place. Mask box over the whole block: it is the block's wall and floor too."""
    for name, w, h, what in (("spr_frozenenemy", 16, 16, "one cell, for an enemy of one cell"),
                             ("spr_frozenenemy_tall", 16, 32, "one cell wide and two tall"),
                             ("spr_frozenenemy_wide", 32, 16, "two cells wide and one tall"),
                             ("spr_frozenenemy_big", 32, 32, "two cells each way: the heavy one")):
        artlib.write_sprite(name, [ice_frame(w, h, t) for t in range(4)], (0, 0), "box", f"""
A block of ice around a frozen enemy, {what}; a glint slides across it, four frames.
{w} x {h}.""" + why)
    artlib.write_sprite("spr_shard_ice", shard_frames("w", "c", "x", "z"), (0, 0), "box", """
A chunk of a shattered ice block, tumbling, four frames.
8 x 8 with origin 0 0: the block throws four from its place. Mask box: it never collides.""")


if __name__ == "__main__":
    balls()
    hammer()
    minibomb()
    superball()
    shuriken()
    boomerang()
    aura()
    ice_blocks()
