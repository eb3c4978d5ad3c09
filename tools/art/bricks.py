#!/usr/bin/env python3
"""Draws the breakable and the other bumpable blocks: the message block, the brick, and the
throwable bricks with their thrown, spinning forms, the nine gray blocks and the three note blocks.

Each block face is the question block's bevelled panel (blocks.panel) in its own material, light
from the top left: the message block in the purples (P light, V mid, D dark) with a white speech
balloon; the throwable bricks are smooth cut stones with an inset face and a glint that runs across
them, blue (x, z, Z), red (f, r, R) and green (a, g, h), and the bomb brick is dark iron (l, m, n)
with a bomb on its face whose fuse sparks. The gray blocks are cold stone (v, l, m) with the emblem
of the one attack that breaks each.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from blocks import panel  # noqa: E402

BALLOON = [
    ".kkkkkkkk.",
    "kwwwwwwwvk",
    "kwwwwwwvlk",
    "kwDwwDwDlk",
    "kwwwwwwvlk",
    "kvvvvvvllk",
    ".kklkkkkk.",
    "...kk.....",
    "....k.....",
]


def message_block():
    c = Canvas(16, 16)
    panel(c, 0, 0, 16, 16, "P", "V", "D")
    c.stamp(BALLOON, 3, 3)
    artlib.write_sprite("spr_messageblock", [c.rows()], (0, 0), "box", """
The message block: a purple block with a speech balloon, so the player knows there is something to
read inside. 16 x 16, one cell of the level grid; origin 0 0 at the cell's top left like every
bumpable block. Mask box over the whole cell: its wall is a separate one-cell solid.""")


STONES = {
    "blue": ("x", "z", "Z"),
    "red": ("f", "r", "R"),
    "green": ("a", "g", "h"),
}

# Where the glint's diagonal crosses the face in each frame; None: no glint in that frame.
GLINT = [None, 4, 8, 12]


def stone_face(light, mid, dark, glint):
    c = Canvas(16, 16)
    panel(c, 0, 0, 16, 16, light, mid, dark, studs=False)
    # The inset face: a groove, shadowed at its top left and lit at its bottom right, as cut in.
    c.rect(3, 3, 10, 1, dark)
    c.rect(3, 3, 1, 10, dark)
    c.rect(3, 12, 10, 1, light)
    c.rect(12, 3, 1, 10, light)
    c.set(3, 12, mid)
    c.set(12, 3, mid)
    if glint is not None:
        for i in range(-1, 2):
            for y in range(1, 15):
                x = glint + i - (y - 8) // 2
                if 1 <= x <= 14 and c.get(x, y) in (mid, light):
                    c.set(x, y, "w" if i == 0 else light)
    return c


def bomb_face(spark):
    c = Canvas(16, 16)
    panel(c, 0, 0, 16, 16, "l", "m", "n", studs=False)
    c.disc(8, 9.5, 4.2, light="n", mid="k", dark="k")
    c.set(6, 7, "v")
    c.set(7, 7, "m")
    c.set(6, 8, "m")
    # The fuse leaves the bomb's top right and sparks.
    c.set(10, 5, "e")
    c.set(11, 4, "e")
    sx, sy, ch = spark
    c.set(sx, sy, ch)
    if ch != "O":
        c.set(sx + 1, sy, "O")
        c.set(sx, sy - 1, "O")
    return c


SPARKS = [(12, 3, "y"), (12, 3, "w"), (12, 3, "O"), (12, 3, "w")]


def spun(rows, width):
    """The face seen turned about its upright axis: squeezed to `width` columns in the middle."""
    if width == 16:
        return list(rows)
    c = Canvas(16, 16)
    x0 = (16 - width) // 2
    for y, r in enumerate(rows):
        for i in range(width):
            src = r[int((i + 0.5) * 16 / width)]
            c.set(x0 + i, y, src)
    # Its edges: the outline closes around the squeezed face, one pixel in from the corners.
    for y in range(16):
        if c.get(x0, y) != ".":
            c.set(x0, y, "k")
        if c.get(x0 + width - 1, y) != ".":
            c.set(x0 + width - 1, y, "k")
    return c.rows()


def spin_frames(face_rows, edge_mid, edge_dark):
    """Four pictures of a turning brick: face on, turned, edge on, turned the other way."""
    edge = Canvas(16, 16)
    edge.rect(6, 0, 4, 16, "k")
    edge.rect(7, 1, 2, 14, edge_mid)
    edge.rect(8, 1, 1, 14, edge_dark)
    edge.set(6, 0, ".")
    edge.set(9, 0, ".")
    edge.set(6, 15, ".")
    edge.set(9, 15, ".")
    turned = spun(face_rows, 10)
    back = [r[::-1] for r in turned]
    return [list(face_rows), turned, edge.rows(), back]


THROWABLE_WHY = """
16 x 16, one cell of the level grid; origin 0 0 at the cell's top left. Mask box over the whole
cell: the brick is itself the wall, with no solid of its own, and the player lifts it from beside
or on top of it."""

THROWN_WHY = """
16 x 16 like the brick it was lifted from, origin 0 0 at its top left (held 8 pixels left of
the player's middle plus 10 toward his facing). Mask box 0 0 15 15 over the whole cell in every
picture of the spin, so it meets walls and enemies the same way however far it has turned."""


def throwable_bricks():
    for name, (light, mid, dark) in STONES.items():
        faces = [stone_face(light, mid, dark, g).rows() for g in GLINT]
        artlib.write_sprite(f"spr_{name}brick", faces, (0, 0), "box", f"""
The {name} throwable brick: a smooth cut stone with an inset face and a glint running across it.""" + THROWABLE_WHY)
        artlib.write_sprite(f"spr_{name}brick_th", spin_frames(faces[0], mid, dark), (0, 0), "box 0 0 15 15", f"""
The thrown {name} brick, spinning about its upright axis as it flies: face on, turned, edge on,
turned back.""" + THROWN_WHY)
    faces = [bomb_face(s).rows() for s in SPARKS]
    artlib.write_sprite("spr_bombbrick", faces, (0, 0), "box", """
The bomb brick: dark iron with a bomb on its face whose fuse sparks.""" + THROWABLE_WHY)
    artlib.write_sprite("spr_bombbrick_th", spin_frames(faces[0], "m", "n"), (0, 0), "box 0 0 15 15", """
The thrown bomb brick, spinning about its upright axis: face on, turned, edge on, turned back.""" + THROWN_WHY)


def brick():
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, "k")
    c.rect(1, 1, 14, 14, "E")   # the mortar between the bricks
    # Two courses of bricks, the lower one set half a brick over; each brick lit on its top and left.
    courses = [(1, 6, [(1, 6), (8, 7)]), (8, 7, [(1, 2), (4, 7), (12, 3)])]
    for (y0, h, bricks) in courses:
        for (x0, w) in bricks:
            c.rect(x0, y0, w, h, "b")
            c.rect(x0, y0, w, 1, "e")
            c.rect(x0, y0, 1, h, "e")
            c.rect(x0, y0 + h - 1, w, 1, "d")
            c.rect(x0 + w - 1, y0 + 1, 1, h - 1, "d")
    for (x, y) in [(0, 0), (15, 0), (0, 15), (15, 15)]:
        c.set(x, y, ".")
    artlib.write_sprite("spr_brick", [c.rows()], (0, 0), "box", """
The brick: two courses of warm brown bricks in dark mortar, the lower course set half a brick over.
16 x 16, one cell of the level grid; origin 0 0 at the cell's top left like every bumpable block,
and the P switch's coins take its place exactly. Mask box over the whole cell: its wall is a
separate one-cell solid.""")


# The emblems of the gray blocks: what breaks each one, carved into its face (8 x 8 and smaller).
EMBLEMS = {
    "flowerblock": [   # the fire flower
        "..rrrr..",
        ".rffffr.",
        "rfyyyyfr",
        ".rffffr.",
        "..rrrr..",
        "...gh...",
        ".ggghgg.",
        "..gghg..",
    ],
    "hammerblock": [
        ".mmmmmm.",
        "mvvvvvlm",
        "mlllllmm",
        ".mmbbmm.",
        "...bd...",
        "...bd...",
        "...bd...",
        "...dd...",
    ],
    "boomerangblock": [
        "kk......",
        "kzk.....",
        "kxzk....",
        ".kxzk...",
        "..kxzkkk",
        "...kxxxk",
        "....kkkk",
        "........",
    ],
    "leafblock": [
        ".....hh.",
        "...hhah.",
        "..hagah.",
        ".hagggh.",
        ".haggh..",
        ".hgghh..",
        "hhhh....",
        "h.......",
    ],
    "starblock": [
        "....y...",
        "...yyo..",
        "yyyyyooY",
        ".yywyoY.",
        "..yyoY..",
        ".yyo.oY.",
        ".yo...Y.",
        "........",
    ],
    "bombblock": [
        "......Oy",
        ".....e.O",
        "..kkke..",
        ".kknkkk.",
        ".knkkkk.",
        ".kkkkkk.",
        ".kkkkkk.",
        "..kkkk..",
    ],
    "shellblock": [
        "..kkkk..",
        ".kgaggk.",
        "kgahhggk",
        "kghaghgk",
        "kghhhggk",
        "kvvvvvvk",
        ".kkkkkk.",
        "........",
    ],
    "switchblock": [
        "..kkkk..",
        ".kzzzzk.",
        "kzwwwxzk",
        "kzwzzwzk",
        "kzwwwzZk",
        "kzwzzzZk",
        ".kZZZZk.",
        "..kkkk..",
    ],
    "skandipblock": [
        "kkkk....",
        "kggk....",
        "kgak....",
        "kggk....",
        "kgaggkk.",
        "kggggggk",
        "khhhhhhk",
        ".kkkkkk.",
    ],
}

GRAY_ATTACK = {
    "flowerblock": "a fire ball, an ice ball, a bouncing ball or the thrower's fire",
    "hammerblock": "a hammer",
    "boomerangblock": "a boomerang",
    "leafblock": "the tail spin",
    "starblock": "star power",
    "bombblock": "an explosion",
    "shellblock": "a kicked shell's or a thrown brick's bump",
    "switchblock": "the player's touch while the P switch runs",
    "skandipblock": "the player landing on it in the shoe",
}


def gray_blocks():
    for name, emblem in EMBLEMS.items():
        c = Canvas(16, 16)
        panel(c, 0, 0, 16, 16, "v", "l", "m")
        # A recess the emblem sits in: darker stone, shadowed at its top left.
        c.rect(3, 3, 10, 10, "m")
        c.rect(4, 4, 9, 9, "l")
        c.rect(4, 12, 9, 1, "v")
        c.rect(12, 4, 1, 9, "v")
        c.stamp(emblem, 4, 4)
        artlib.write_sprite(f"spr_{name}", [c.rows()], (0, 0), "box", f"""
A gray block that only {GRAY_ATTACK[name]} breaks: cold stone with that attack's emblem in a recess.
16 x 16, one cell of the level grid; origin 0 0 at the cell's top left. Mask box over the whole
cell: the block is itself the wall, with no solid of its own.""")


# An eighth note: its head at the bottom left, the stem up its right side, the flag off the top.
NOTE = [
    "...##...",
    "...###..",
    "...#.##.",
    "...#..#.",
    "...#....",
    ".###....",
    "####....",
    ".##.....",
]
# The note's bob over the animation: how far it sits above its rest and whether its flag is lifted.
NOTE_BOB = [0, 1, 2, 1]

NOTE_KINDS = {
    "spr_noteblock": (("w", "v", "l"), "k", "m", "the note block: pale enamel"),
    "spr_noteblock_yellow": (("y", "o", "Y"), "k", "O", "the yellow note block, which bounces higher: the question blocks' gold"),
    "spr_noteblock_warp": (("f", "r", "R"), "w", "l", "the warp note block, which launches the player out of the room: red, with a white note"),
}


def note_blocks():
    for name, ((light, mid, dark), ink, shade, what) in NOTE_KINDS.items():
        frames = []
        for bob in NOTE_BOB:
            c = Canvas(16, 16)
            panel(c, 0, 0, 16, 16, light, mid, dark)
            c.stamp([r.replace("#", shade) for r in NOTE], 5, 5 - bob)
            c.stamp([r.replace("#", ink) for r in NOTE], 4, 4 - bob)
            frames.append(c.rows())
        artlib.write_sprite(name, frames, (0, 0), "box", f"""
{what[0].upper() + what[1:]}, with a note that bobs to the beat.
16 x 16, one cell of the level grid; origin 0 0 at the cell's top left like every bumpable block
(the hidden kinds show it when they turn into it). Mask box over the whole cell: its wall is a
separate one-cell solid, and the player is bounced when he stands in the row over its top.""")


def main():
    message_block()
    brick()
    gray_blocks()
    note_blocks()
    throwable_bricks()


if __name__ == "__main__":
    main()
