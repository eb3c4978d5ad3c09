#!/usr/bin/env python3
"""Draws the question-block family beside spr_questionblock: the empty block, the do-it block, the
triple and large blocks and their empty forms, the roulette block with its 28 items and its empty
form, the coin's sparkle and the bumper's hit zone.

Golds are the question block's (y light, o mid, Y dark, O deepest); a spent block turns to the
earth browns (e, b, d, E); the roulette block is framed in the purples. Light from the top left.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from sprites import QUESTION  # noqa: E402

SHIMMER = [("w", "O"), ("y", "O"), ("O", "Y"), ("y", "O")]

BANG = [
    "..##..",
    "..##..",
    "..##..",
    "..##..",
    "..##..",
    "......",
    "..##..",
    "..##..",
    "......",
]


def panel(c, x0, y0, w, h, light, mid, dark, studs=True):
    """A bevelled block face: outline, lit top and left, shaded bottom and right, rounded corners,
    a stud in each corner."""
    c.rect(x0, y0, w, h, "k")
    c.rect(x0 + 1, y0 + 1, w - 2, h - 2, mid)
    c.rect(x0 + 1, y0 + 1, w - 2, 1, light)
    c.rect(x0 + 1, y0 + 1, 1, h - 2, light)
    c.rect(x0 + 1, y0 + h - 2, w - 2, 1, dark)
    c.rect(x0 + w - 2, y0 + 1, 1, h - 2, dark)
    c.set(x0 + 1, y0 + h - 2, mid)
    c.set(x0 + w - 2, y0 + 1, mid)
    for (x, y) in [(x0, y0), (x0 + w - 1, y0), (x0, y0 + h - 1), (x0 + w - 1, y0 + h - 1)]:
        c.set(x, y, ".")
    if studs:
        for (x, y) in [(x0 + 3, y0 + 3), (x0 + w - 4, y0 + 3), (x0 + 3, y0 + h - 4), (x0 + w - 4, y0 + h - 4)]:
            c.set(x, y, dark)
            if c.get(x - 1, y - 1) == mid:
                c.set(x - 1, y - 1, light)


def scaled(rows, n):
    return ["".join(ch * n for ch in r) for r in rows for _ in range(n)]


def marked(rows, mark, shade):
    return [r.replace("#", mark) for r in rows], [r.replace("#", shade) for r in rows]


def empty_block():
    c = Canvas(16, 16)
    panel(c, 0, 0, 16, 16, "e", "b", "d")
    # A dent where the mark was: the block is spent.
    c.rect(6, 6, 4, 4, "d")
    c.rect(6, 6, 4, 1, "E")
    c.rect(6, 6, 1, 4, "E")
    artlib.write_sprite("spr_qblock_empty", [c.rows()], (0, 0), "box", """
A spent question block: the gold gone to brown, a dent where the mark was.
16 x 16, one cell of the level grid; origin 0 0 at the cell's top left like the full block, so
it takes the full block's place exactly. Mask box over the whole cell.""")


def doit_block():
    frames = []
    for mark, shade in SHIMMER:
        c = Canvas(16, 16)
        panel(c, 0, 0, 16, 16, "y", "o", "Y")
        m, s = marked(BANG, mark, shade)
        c.stamp(s, 6, 4)
        c.stamp(m, 5, 3)
        frames.append(c.rows())
    artlib.write_sprite("spr_doitblock", frames, (0, 0), "box", """
The do-it block: the question block's gold with a "!" instead of the "?", shimmering the same way;
what it holds comes out as it is.
16 x 16, one cell; origin 0 0 at the cell's top left. Mask box over the whole cell.""")


def triple_block():
    frames = []
    for mark, shade in SHIMMER:
        c = Canvas(48, 16)
        panel(c, 0, 0, 48, 16, "y", "o", "Y")
        for cell in range(3):
            x0 = cell * 16
            if cell > 0:
                # A groove between the cells, dark on its left, lit on its right.
                c.rect(x0 - 1, 2, 1, 12, "Y")
                c.rect(x0, 2, 1, 12, "y")
            m, s = marked(QUESTION, mark, shade)
            c.stamp(s, x0 + 6, 4)
            c.stamp(m, x0 + 5, 3)
        frames.append(c.rows())
    artlib.write_sprite("spr_qblock_triple", frames, (0, 0), "box", """
The triple block: three question cells in one gold bar, each with its own "?".
48 x 16, three cells of the level grid; origin 0 0 at the left cell's top left, so the cells sit
at x, x + 16 and x + 32 where its coins and items come out. Mask box over all three cells.""")
    c = Canvas(48, 16)
    panel(c, 0, 0, 48, 16, "e", "b", "d")
    for cell in range(3):
        x0 = cell * 16
        if cell > 0:
            c.rect(x0 - 1, 2, 1, 12, "d")
            c.rect(x0, 2, 1, 12, "e")
        c.rect(x0 + 6, 6, 4, 4, "d")
        c.rect(x0 + 6, 6, 4, 1, "E")
        c.rect(x0 + 6, 6, 1, 4, "E")
    artlib.write_sprite("spr_qblock_triple_e", [c.rows()], (0, 0), "box", """
The spent triple block, brown, a dent in each of its three cells.
48 x 16 with origin 0 0 like the full triple block, which it replaces. Mask box.""")


def large_block():
    c = Canvas(32, 32)
    panel(c, 0, 0, 32, 32, "y", "o", "Y")
    # A second bevel inside the first makes the big block read as heavy.
    c.rect(2, 2, 28, 1, "y")
    c.rect(2, 29, 28, 1, "Y")
    c.rect(29, 2, 1, 28, "Y")
    c.rect(2, 2, 1, 28, "y")
    for (x, y) in [(5, 5), (26, 5), (5, 26), (26, 26)]:
        c.rect(x, y, 2, 2, "Y")
        c.set(x, y, "O")
        c.set(x - 1, y - 1, "y")
    m, s = marked(scaled(QUESTION, 2), "w", "O")
    c.stamp(s, 11, 8)
    c.stamp(m, 10, 7)
    artlib.write_sprite("spr_qblock_large", [c.rows()], (0, 0), "box", """
The large question block: two cells by two of heavy gold, a double bevel and a big "?". It holds
still (its picture does not shimmer) until it is knocked.
32 x 32; origin 0 0 at its top left, so its wall covers the four cells from there. Mask box.""")
    e = Canvas(32, 32)
    panel(e, 0, 0, 32, 32, "e", "b", "d")
    e.rect(2, 2, 28, 1, "e")
    e.rect(2, 29, 28, 1, "d")
    e.rect(29, 2, 1, 28, "d")
    e.rect(2, 2, 1, 28, "e")
    for (x, y) in [(5, 5), (26, 5), (5, 26), (26, 26)]:
        e.rect(x, y, 2, 2, "d")
        e.set(x, y, "E")
    e.rect(12, 12, 8, 8, "d")
    e.rect(12, 12, 8, 2, "E")
    e.rect(12, 12, 2, 8, "E")
    artlib.write_sprite("spr_qblock_large_e", [e.rows()], (0, 0), "box", """
The spent large block, brown with a deep dent. 32 x 32 with origin 0 0 like the full one. Mask box.""")


VIEW_ITEMS = [
    "spr_mushroom", "spr_fireflower", "spr_hammersuit", "spr_leaf", "spr_kordapsuit", "spr_frogsuit",
    "spr_bombshroom", "spr_iceflower", "spr_superflower", "spr_carrot", "spr_ninjasuit", "spr_beeshroom",
    "spr_blueshell", "spr_penguinsuit", "spr_propellershroom", "spr_boomerangflower", "spr_hatch",
    "spr_hatch_r", "spr_hatch_y", "spr_hatch_b", "spr_skandipshoe", "spr_crennetshoe", "spr_varnekshoe",
    "spr_orvithshoe", "spr_1up", "spr_star", "spr_poison", "spr_3upmoon",
]


def view_frame():
    c = Canvas(16, 16)
    panel(c, 0, 0, 16, 16, "P", "V", "D", studs=False)
    c.rect(2, 2, 12, 12, "c")
    c.rect(2, 2, 12, 1, "D")
    c.rect(2, 2, 1, 12, "D")
    return c


def shrunk(rows):
    """The item at three quarters of its size (16 to 12), keeping outline pixels where they fall,
    so it fits the roulette's window."""
    out = []
    for y in range(12):
        sy = min(15, int((y + 0.5) * 16 / 12))
        row = ""
        for x in range(12):
            sx = min(15, int((x + 0.5) * 16 / 12))
            row += rows[sy][sx]
        out.append(row)
    return out


def view_block():
    sprites = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites")
    palette = {}
    frames = []
    for name in VIEW_ITEMS:
        spr = artlib.load_sprite(os.path.join(sprites, name + ".sprite"))
        for k, v in spr.palette.items():
            if k in palette and palette[k] != v:
                raise artlib.ArtError(f"{name}: colour letter {k} clashes with another item's")
            palette[k] = v
        c = view_frame()
        c.stamp(shrunk(spr.frames[0]), 2, 2)
        frames.append(c.rows())
    artlib.write_sprite("spr_viewblock", frames, (0, 0), "box", """
The roulette block: a purple frame with a window that shows the 28 items in turn, one picture every
16 frames: the sixteen power-ups, four eggs, four shoes, the 1-up, the star, the poison and the moon.
Each item is its own sprite shrunk to the window. The picture shown when it is hit is what it gives.
16 x 16, one cell; origin 0 0 at the cell's top left. Mask box over the whole cell.""",
                        palette={k: "#%02x%02x%02x" % tuple(v[:3]) for k, v in palette.items()} or None)
    c = view_frame()
    c.rect(3, 3, 11, 11, "n")
    c.rect(3, 3, 11, 1, "D")
    artlib.write_sprite("spr_viewblock_em", [c.rows()], (0, 0), "box", """
The spent roulette block: its window gone dark. 16 x 16 with origin 0 0 like the full one. Mask box.""")


SPARKLE = [
    [".........",
     ".........",
     ".........",
     "....y....",
     "...ywy...",
     "....y....",
     ".........",
     ".........",
     "........."],
    [".........",
     "....y....",
     "....y....",
     "...ywy...",
     ".yywwwyy.",
     "...ywy...",
     "....y....",
     "....y....",
     "........."],
    ["....y....",
     ".y..y..y.",
     "..y.w.y..",
     "...www...",
     "yywwwwwyy",
     "...www...",
     "..y.w.y..",
     ".y..y..y.",
     "....y...."],
    [".........",
     ".o.....o.",
     "..y...y..",
     ".........",
     "....w....",
     ".........",
     "..y...y..",
     ".o.....o.",
     "........."],
]


def sparkle():
    artlib.write_sprite("spr_sparkle", SPARKLE, (4, 4), "box", """
The glitter a coin leaves when it is collected: a twinkle that grows into a star and scatters.
9 x 9, 4 frames; origin 4 4 at its middle, so it twinkles on the point it is made at. Never
touches anything; mask box.""")


def bumper():
    c = Canvas(16, 16)
    for i in range(0, 16, 2):
        for (x, y) in [(i, 0), (i, 15), (0, i), (15, i)]:
            c.set(x, y, "l")
    artlib.write_sprite("spr_blockbumper", [c.rows()], (0, 0), "box -4 0 19 15", """
The bumper's hit zone: what a spin, a slide, a kicked shell or a thrown brick knocks blocks with.
It is never shown in play; the dashed frame only marks it when debugging.
16 x 16, one cell, origin 0 0 at its top left. Its mask reaches 4 pixels past the cell on either
side: a mover turns at a wall up to twice its speed ahead and leaves its bumper one speed on, up
to 5 pixels short of the wall at 3 a frame, so a cell-wide bumper would miss the block there.""")


def main():
    empty_block()
    doit_block()
    triple_block()
    large_block()
    view_block()
    sparkle()
    bumper()


if __name__ == "__main__":
    main()
