#!/usr/bin/env python3
"""Draws the level's HUD: the top bar with its reserve box, the player's head, the coin, the
world label and its gold number, the clock, and the run meter's six arrows and P.

The level manager draws all of it at 0.7 opacity over the play picture, so every piece is
solid and outlined in k: the bar's deep navy keeps the white and gold digits readable over
sky, ground and water alike. Positions are the HUD's: the bar's left end at view x 40, and
the numbers' rows at view y 12..20, which the bar's strip centres.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402

# ---------------------------------------------------------------- the bar

BAR_W, BAR_H = 310, 28
# The strip holding the numbers: rows 3..23 of the bar, view y 6..26, centred on the digits.
STRIP_TOP, STRIP_BOTTOM = 3, 23
# The reserve box: bar columns 140..171 (view x 180..211) over the bar's full height, so the
# 16 x 16 item drawn at view (188, 9) sits in its middle.
BOX_X, BOX_W = 140, 32


def hudbar():
    c = Canvas(BAR_W, BAR_H)
    # The strip with round ends, lit along its top edge and shaded along its bottom.
    for y in range(STRIP_TOP, STRIP_BOTTOM + 1):
        inset = {STRIP_TOP: 3, STRIP_TOP + 1: 1, STRIP_BOTTOM - 1: 1, STRIP_BOTTOM: 3}.get(y, 0)
        for x in range(inset, BAR_W - inset):
            c.set(x, y, "Z")
    for x in range(3, BAR_W - 3):
        c.set(x, STRIP_TOP + 1, "z")
        c.set(x, STRIP_BOTTOM - 1, "D")
    c.set(2, STRIP_TOP + 2, "z")
    c.set(1, STRIP_TOP + 3, "z")
    # Thin grooves part the groups: world | lives | clock [box] coins | score.
    for gx in (49, 96, 178, 231):
        for y in range(STRIP_TOP + 4, STRIP_BOTTOM - 2):
            c.set(gx, y, "D")
            c.set(gx + 1, y, "z")
    # The reserve box: a gold frame, bevelled from the top left, round its dark well.
    for y in range(BAR_H):
        for x in range(BOX_X, BOX_X + BOX_W):
            edge = min(x - BOX_X, BOX_X + BOX_W - 1 - x, y, BAR_H - 1 - y)
            corner = (min(x - BOX_X, BOX_X + BOX_W - 1 - x) < 2 and min(y, BAR_H - 1 - y) < 2)
            if corner and (x - BOX_X in (0, BOX_W - 1) or y in (0, BAR_H - 1)):
                continue
            if edge == 0:
                ch = "y" if (y == 0 or x == BOX_X) else "Y"
            elif edge == 1:
                ch = "o" if (y <= 1 or x <= BOX_X + 1) else "Y"
            elif edge == 2:
                ch = "O" if (y == 2 or x == BOX_X + 2) else "o"
            else:
                ch = "D" if (y == 3 or x == BOX_X + 3) else "k"
            c.set(x, y, ch)
    # A glint on the frame's top left.
    c.set(BOX_X + 3, 1, "w")
    c.set(BOX_X + 4, 1, "w")
    c.set(BOX_X + 1, 3, "w")
    c.outline("k")
    return c.rows()


# ---------------------------------------------------------------- icons

# The times sign before every count, the same in the lives' and the coins' icons.
CROSS = ["w.w", ".w.", "w.w"]


def pimohud(stand):
    """The big form's head from its standing sprite (brown hair, the red headband with its ties
    flying back, the face turned right) and the times sign, 25 x 13: the lives follow at x 118
    (24 columns on), the sign's outline under their first column. Taken from the sprite itself, so
    the HUD's head is always the player's."""
    big = stand.frames[1]
    head = [r[8:24] for r in big[2:14]]
    c = Canvas(25, 13)
    c.stamp(head, 0, 0)
    cross = Canvas(25, 13)
    cross.stamp(CROSS, 21, 6)
    cross.outline("k", diagonal=True)
    c.stamp(cross.rows(), 0, 0)
    return c.rows()


def coinhud():
    """The coin with its times sign, 11 x 9: the coins' two digits follow at x 239."""
    c = Canvas(11, 9)
    c.stamp([
        "..yyy.",
        ".yoooY",
        "yoyoOY",
        "yoyoOY",
        "yoyoOY",
        ".oYOOO",
        "..OOO.",
    ], 1, 1)
    c.stamp(CROSS, 8, 4)
    c.outline("k", diagonal=True)
    return c.rows()


# The label's letters: the HUD digits' bold figures (two-pixel strokes, the same white to grey
# shading and k outline), narrowed to five columns so WORLD fits before the number at x 78.
WORLD_LETTERS = {
    "W": ["##...##", "##...##", "##...##", "##.#.##", "#######", "###.###", "##...##"],
    "O": [".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."],
    "R": ["####.", "##.##", "##.##", "####.", "###..", "##.#.", "##.##"],
    "L": ["##...", "##...", "##...", "##...", "##...", "##...", "#####"],
    "D": ["####.", "##.##", "##.##", "##.##", "##.##", "##.##", "####."],
}
DIGIT_SHADE = "wwwwvvl"     # the white HUD digits' rows (tools/art/fonts.py)


def worldhud():
    """The word WORLD in the HUD digits' bold white, 33 x 9; the world's gold number follows at
    x 78, its outline over this one's last column. Neighbouring letters keep one outline column
    between them."""
    c = Canvas(33, 9)
    x = 1
    for letter in "WORLD":
        rows = WORLD_LETTERS[letter]
        c.stamp([r.replace("#", DIGIT_SHADE[y]) for y, r in enumerate(rows)], x, 1)
        x += len(rows[0]) + 1
    c.outline("k", diagonal=True)
    return c.rows()


def timehud():
    """A little stopwatch, 9 x 10: a white face in a gold rim, the hands at ten to twelve,
    the crown on top. The clock's gold digits follow at x 150."""
    c = Canvas(9, 10)
    c.disc(4.5, 5.5, 4.5, light="y", mid="o", dark="Y")
    c.disc(4.5, 5.5, 3.0, light="w", mid="w", dark="v")
    c.set(4, 0, "o")
    c.set(4, 3, "k")
    c.set(4, 4, "k")
    c.set(4, 5, "k")
    c.set(3, 5, "k")
    c.set(2, 5, "k")
    c.outline("k")
    return c.rows()


def numbersgold(gdigits):
    """The world's number, 0 to 9, in the clock's gold but with a warm orange foot, so the
    label's number reads as a name rather than a count."""
    frames = []
    for fr in gdigits:
        rows = []
        for y, r in enumerate(fr):
            rows.append(r.replace("Y", "O") if y >= 7 else r)
        frames.append(rows)
    return frames


# ---------------------------------------------------------------- the run meter

ARROW = [
    "##....",
    "###...",
    ".###..",
    "..###.",
    ".###..",
    "###...",
    "##....",
]

P_LETTER = [
    "####.",
    "##.##",
    "##.##",
    "####.",
    "##...",
    "##...",
    "##...",
]


def pmeter():
    """Frames 0..5: that many of the six arrows lit; 6: all lit, the P dark; 7: all lit and the
    P aglow. The meter blinks by alternating 6 and 7. 67 x 11."""
    frames = []
    for n in range(8):
        c = Canvas(67, 11)
        lit = min(n, 6)
        for i in range(6):
            on = i < lit
            rows = [r.replace("#", ("y" if y < 2 else "o" if y < 5 else "Y") if on else ("m" if y < 3 else "n"))
                    for y, r in enumerate(ARROW)]
            c.stamp(rows, 2 + i * 8, 2)
        # The P's badge: a rounded tile, red and bright when it glows, dim slate when not.
        glow = n == 7
        face, top, low = ("r", "f", "R") if glow else ("n", "m", "D")
        for y in range(1, 10):
            for x in range(51, 66):
                if (x in (51, 65)) and (y in (1, 9)):
                    continue
                c.set(x, y, top if y <= 2 else low if y >= 8 else face)
        letter = "w" if glow else "l"
        c.stamp([r.replace("#", "k") for r in P_LETTER], 57, 3)
        c.stamp([r.replace("#", letter) for r in P_LETTER], 56, 2)
        if glow:
            c.set(53, 2, "w")
        c.outline("k")
        frames.append(c.rows())
    return frames


def main():
    gd = artlib.load_sprite(os.path.join(artlib.SPRITES, "spr_gdigits.sprite"))
    stand = artlib.load_sprite(os.path.join(artlib.SPRITES, "spr_pimo_stand.sprite"))
    artlib.write_sprite("spr_hudbar", [hudbar()], why="""
        The HUD's top bar, drawn by the level manager at view (40, 3) at 0.7 opacity: a navy
        strip with round ends whose rows 3..23 (view y 6..26) centre the numbers, grooves between
        the groups, and the reserve box at its columns 140..171 (view x 180..211) over its full
        height, round the item drawn at view (188, 9). Origin 0 0; never collides.""")
    artlib.write_sprite("spr_pimohud", [pimohud(stand)], why="""
        The player's head with a times sign, before the lives in the HUD (at view 94, 10) and on
        the level's start card. 25 x 13, origin 0 0 at its top left; never collides.""")
    artlib.write_sprite("spr_coinhud", [coinhud()], why="""
        The coin with a times sign before the coins' count in the HUD (view 228, 12) and on the
        start card. 11 x 9, the digits' height, origin 0 0; never collides.""")
    artlib.write_sprite("spr_worldhud", [worldhud()], why="""
        The word WORLD before the world's number in the HUD, at view (46, 12), in the HUD digits'
        bold white. 33 x 9, the digits' height, origin 0 0; never collides.""")
    artlib.write_sprite("spr_timehud", [timehud()], why="""
        The stopwatch before the clock's digits in the HUD, at view (140, 12). 9 x 10, origin 0 0;
        never collides.""")
    artlib.write_sprite("spr_numbersgold", numbersgold(gd.frames), why="""
        The world's number in the HUD, frame = the world (0 to 9), at view (78, 12). 8 x 9 like the
        clock's digits, origin 0 0; never collides.""")
    artlib.write_sprite("spr_pmeter", pmeter(), why="""
        The run meter at view (80, 190), frame = pmeter: 0..6 arrows lit; 6 and 7 alternate while
        the meter is full, 7 with the P aglow. 67 x 11, origin 0 0; never collides.""")


if __name__ == "__main__":
    main()
