#!/usr/bin/env python3
"""Draws the things that grow in the ground for the player to pull, and what the pull gives: the
sprouts of the small and the large vegetable, of the coins, the item, the bomb and the shell; the zunt
block, the block that can be planted again, the mushroom block and the sand; and the vegetables, the
bomb, the purple shell and the zunt carried overhead, with the zunt's splat and burst.

A sprout is the leaves of what lies buried, at the bottom of its cell so they rise out of the ground
top under it; the leaves sway (a three-frame cycle, played at 0.15). The vegetables are pale turnips
with a purple shoulder under the same leaves. Outlines are k; light comes from the top left.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from items import write  # noqa: E402

SPROUT_WHY = """
16 x 16, one cell of the level grid; origin 0 0 at the cell's top left, placed on the cell above the
ground so the leaves rise from the ground's top. Mask box over the whole cell, so a player standing
on the ground over it finds it under his feet."""

# The small sprout: two leaves, swaying left, upright, right.
SMALL_SPROUT = [
    [
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "....kkk.........",
        "...kaagk...kk...",
        "...kaggk..kagk..",
        "....kgghkkagk...",
        ".....khhkgghk...",
        "......khhhhk....",
        "......khhHk.....",
        ".......kHk......",
        ".......kHk......",
    ],
    [
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        ".....kkk........",
        "....kaagk..kk...",
        "....kaggk.kagk..",
        ".....kgghkagk...",
        "......khhgghk...",
        "......khhhhk....",
        "......khhHk.....",
        ".......kHk......",
        ".......kHk......",
    ],
    [
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "......kkk.......",
        ".....kaagk..kk..",
        ".....kaggk.kagk.",
        "......kgghkagk..",
        "......kkhhgghk..",
        "......khhhhhk...",
        "......khhHk.....",
        ".......kHk......",
        ".......kHk......",
    ],
]

# The large sprout: a tall tuft of three leaves over a wide purple shoulder showing at the ground.
LARGE_SPROUT = [
    [
        "................",
        "................",
        "....kk....kk....",
        "...kaak..kagk...",
        "...kaggk.kagk...",
        "....kagk.kaggk..",
        "..kk.kghkkghk...",
        ".kaak.kghghk.kk.",
        ".kaggkkhghhkkagk",
        "..kgghkhhhhkaggk",
        "...khhhhhhhhghk.",
        "....khhhhhhhhk..",
        "...kkkhhHHhkkk..",
        "..kPPPkkkkkVVVk.",
        ".kPPPPPPVVVVVVVk",
        ".kPPPVVVVVVVVDDk",
    ],
    [
        "................",
        "................",
        ".....kk...kk....",
        "....kaak.kagk...",
        "....kaggkkagk...",
        ".....kagkkaggk..",
        "..kk..kghkghk...",
        ".kaak.kghghk..kk",
        ".kaggkkhghhk.kagk",
        "..kgghkhhhhkkaggk",
        "...khhhhhhhhhghk",
        "....khhhhhhhhhk.",
        "...kkkhhHHhkkk..",
        "..kPPPkkkkkVVVk.",
        ".kPPPPPPVVVVVVVk",
        ".kPPPVVVVVVVVDDk",
    ],
    [
        "................",
        "................",
        "...kk....kk.....",
        "..kaak..kagk....",
        "..kaggk.kagk....",
        "...kagk.kaggk...",
        "..kk.kghkkghk...",
        ".kaak.kghghk.kk.",
        ".kaggkkhghhkkagk",
        "..kgghkhhhhkaggk",
        "...khhhhhhhhghk.",
        "....khhhhhhhhk..",
        "...kkkhhHHhkkk..",
        "..kPPPkkkkkVVVk.",
        ".kPPPPPPVVVVVVVk",
        ".kPPPVVVVVVVVDDk",
    ],
]

CARRIED_WHY = """
{w} x {h}; origin 0 0 at the top left. Carried overhead, centred on the player with its bottom 11
pixels under his y; thrown, it falls through the floors. Mask box over the whole picture, so it
knocks out what it falls onto."""

SMALL_VEGETABLE = [
    "......kk.kk.....",
    ".....kagkagk....",
    ".....kaghgk.....",
    "......kghk......",
    "....kkkhhkkk....",
    "...kPPPVVVVVk...",
    "..kPPVVVVVVVDk..",
    "..kwvvVVVVDDlk..",
    ".kwwwvvvvvvvllk.",
    ".kwwvvvvvvvvllk.",
    ".kwvvvvvvvvlllk.",
    "..kvvvvvvvlllk..",
    "..kvvvvvvllllk..",
    "...kvvvlllllk...",
    "....kklllmkk....",
    "......kmmk......",
]

LARGE_VEGETABLE = [
    "....kk....kk....",
    "...kaak..kagk...",
    "...kaggk.kagk...",
    "....kagkkaggk...",
    ".kk..kghkghk.kk.",
    "kaak.kghghk.kagk",
    "kaggkkhghhkkaggk",
    ".kgghkhhhhkagghk",
    "..khhhhhhhhhhhk.",
    "..kkkPPVVVVVkkk.",
    ".kPPPPVVVVVVVVk.",
    "kPPPVVVVVVVVVVDk",
    "kwwvvVVVVVVVDDlk",
    "kwwwvvvvvvvvvllk",
    "kwwvvvvvvvvvvllk",
    "kwvvvvvvvvvvlllk",
    "kwvvvvvvvvvvlllk",
    ".kvvvvvvvvvlllk.",
    ".kvvvvvvvvllllk.",
    "..kvvvvvvlllmk..",
    "...kvvvllllmk...",
    "....kklllmkk....",
    "......kmmk......",
    ".......kk.......",
]


import math  # noqa: E402
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402


def recol(rows, mapping):
    return ["".join(mapping.get(c, c) for c in r) for r in rows]


def bottom_strip(frames, strip):
    """The frames with their last rows replaced by `strip` (what shows at the ground)."""
    return [f[:16 - len(strip)] + strip for f in frames]


COIN_RIM = [
    "....kkkkkkkk....",
    "...kyyyooooYk...",
    "..kyoooooooOYk..",
]
GOLD = {"P": "y", "V": "o", "D": "Y"}


def bud(frames, dx=0):
    """A red bud on the sprout's tallest leaf: what jumps out is an item."""
    out = []
    for i, f in enumerate(frames):
        c = Canvas(16, 16, f)
        x0 = 3 + i + dx
        for (x, y, ch) in [(x0 + 1, 5, "k"), (x0 + 2, 5, "k"), (x0, 6, "k"), (x0 + 1, 6, "f"),
                           (x0 + 2, 6, "r"), (x0 + 3, 6, "k"), (x0, 7, "k"), (x0 + 1, 7, "r"),
                           (x0 + 2, 7, "R"), (x0 + 3, 7, "k")]:
            c.set(x, y, ch)
        out.append(c.rows())
    return out


def bevel_block(light, mid, dark, emblem=None, sparkle=None):
    """A 16 x 16 block with a k outline and a bevel lit from the top left, an emblem stamped in."""
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            if x in (0, 15) or y in (0, 15):
                ch = "k"
            elif x == 1 or y == 1:
                ch = light
            elif x == 14 or y == 14:
                ch = dark
            else:
                ch = mid
            c.set(x, y, ch)
    for (x, y) in [(0, 0), (15, 0), (0, 15), (15, 15)]:
        c.set(x, y, ".")
    if emblem:
        c.stamp(emblem, 4, 4)
    if sparkle:
        for (x, y) in sparkle:
            c.set(x, y, "w")
    return c.rows()


Z_MARK = [
    "kkkkkkkk",
    "kwwwwwvk",
    "kkkkkvk.",
    "...kvk..",
    "..kvk...",
    ".kvkkkkk",
    "kvvvvvvk",
    "kkkkkkkk",
]
LEAF_MARK = [
    "....kk..",
    "...kaak.",
    "..kaggk.",
    ".kaghk..",
    "kaghk...",
    ".khk....",
    "..kHk...",
    "...kk...",
]
MUSH_MARK = [
    "..kkkk..",
    ".kfrrrk.",
    "kfwrrwrk",
    "krrrrrRk",
    "kkkkkkkk",
    ".kwsstk.",
    ".kstttk.",
    "..kkkk..",
]


def round_bomb(flash):
    """The bomb: a dark ball lit from the top left, a short fuse and its spark."""
    body = {0: ("l", "m", "n"), 1: ("f", "r", "R"), 2: ("w", "v", "l")}[flash]
    c = Canvas(16, 16)
    c.disc(7.5, 9.5, 6.0, 6.0, light=body[0], mid=body[1], dark=body[2])
    c.outline("k")
    for (x, y, ch) in [(9, 2, "b"), (10, 1, "e"), (9, 3, "d"), (8, 3, "k"), (7, 3, "k")]:
        c.set(x, y, ch)
    spark = [(11, 0, "y"), (12, 1, "o"), (11, 1, "O")] if flash != 1 else [(11, 0, "w"), (12, 0, "y"), (10, 0, "o")]
    for (x, y, ch) in spark:
        c.set(x, y, ch)
    c.set(5, 6, "w")
    return c.rows()


def puff(frame, colours, n=4):
    """A splat of drops flying out from the cell's middle, thinning as it goes."""
    c = Canvas(16, 16)
    r = 2 + 2.2 * frame
    size = max(0.6, 2.4 - 0.5 * frame)
    for i in range(8):
        a = i * math.pi / 4 + 0.3 * frame
        cx, cy = 7.5 + r * math.cos(a), 7.5 + r * math.sin(a)
        c.disc(cx, cy, size, size, light=colours[0], mid=colours[1], dark=colours[2])
    if frame == 0:
        c.disc(7.5, 7.5, 3.5, 3.0, light=colours[0], mid=colours[1], dark=colours[2])
    c.outline("k")
    return c.rows()


def sand(frame):
    """The sand mound (frame 0), then the hole's sand thrown up and settling."""
    c = Canvas(16, 16)
    if frame == 0:
        c.disc(7.5, 15.5, 7.0, 4.5, light="y", mid="e", dark="b")
        c.outline("k")
        return c.rows()
    spread = 2.5 * frame
    for i, dx in enumerate((-1, 0, 1)):
        cx = 7.5 + dx * spread
        cy = 13.5 - 3.0 * frame + (abs(dx) * frame * 0.8)
        rad = max(0.8, 2.8 - 0.45 * frame)
        c.disc(cx, cy, rad, rad, light="y", mid="e", dark="b")
    c.disc(7.5, 15.5, 6.5 - frame, 1.5, light="d", mid="E", dark="E")
    c.outline("k")
    return c.rows()


def zunt_frames():
    """The zunt: a round purple lump with a stubborn face, squinting as it wobbles."""
    frames = []
    for i, (rx, ry) in enumerate([(7.0, 6.5), (7.4, 6.1), (6.6, 6.9)]):
        c = Canvas(16, 16)
        c.disc(7.5, 9.0, rx, ry, light="P", mid="V", dark="D")
        c.outline("k")
        eye_y = 8 if i != 1 else 9
        for x in (5, 9):
            c.set(x, eye_y, "w")
            c.set(x + 1, eye_y, "k")
        c.set(4, 5, "w")
        frames.append(c.rows())
    return frames


def flash(ch):
    return ["".join(ch for _ in range(16)) for _ in range(16)]


def shell_purple():
    spr = artlib.load_sprite(os.path.join(artlib.SPRITES, "spr_shell.sprite"))
    return [recol(f, {"a": "P", "g": "V", "h": "D"}) for f in spr.frames]


def main():
    purple = shell_purple()
    write("spr_fosk2shell", purple, """
The purple shell: the green shell's dome in purples, its seams turning as it spins.
16 x 16 with origin 0 0 at the cell's top left, as every shell; mask box over the whole cell. Pulled
from the ground it is carried upside down, then thrown as a kicked shell.""")
    dome = [r for r in purple[0][2:11]]
    shell_sprout = [["................"] * 7 + dome]
    write("spr_veggie_shell", shell_sprout, "A purple shell stuck in the ground, its dome showing." + SPROUT_WHY,
          mask="box 0 0 15 15")
    write("spr_veggie_coin", bottom_strip(SMALL_SPROUT, COIN_RIM),
          "The coin sprout: two leaves over the rim of a buried coin." + SPROUT_WHY, mask="box 0 0 15 15")
    write("spr_veggie_multicoin", [recol([r[:16] for r in f], GOLD) for f in LARGE_SPROUT],
          "The heavy coin sprout: the large tuft over a gold shoulder." + SPROUT_WHY, mask="box 0 0 15 15")
    write("spr_veggie_sprout", bud(SMALL_SPROUT),
          "The item sprout: two leaves with a red bud, the item buried under them." + SPROUT_WHY,
          mask="box 0 0 15 15")
    bomb_top = round_bomb(0)[:9]
    bomb_sprout = []
    for i in range(3):
        rows = ["................"] * 7 + bomb_top
        if i == 1:
            rows = [r.replace("y", "w") for r in rows]
        bomb_sprout.append(rows)
    write("spr_veggie_bomb", bomb_sprout, "A bomb buried to its middle, its fuse sparking." + SPROUT_WHY,
          mask="box 0 0 15 15")
    write("spr_grassbomb", [round_bomb(0), round_bomb(1), round_bomb(2)], """
The pulled bomb: frame 0 while the fuse is unlit (no animation); once lit it flashes through red and
white at 0.3. 16 x 16, origin 0 0 at the top left; mask box over the whole cell.""")
    block_why = """
16 x 16, one cell; origin 0 0 at the cell's top left. The block holds a solid of its cell, so the
player stands on it to pull it; mask box over the whole cell."""
    sparkles = [[(3, 3)], [(6, 3), (3, 6)], [(9, 3), (3, 9)], [(12, 3)]]
    write("spr_zuntblock", [bevel_block("P", "V", "D", Z_MARK, sp) for sp in sparkles],
          "The zunt block: a purple block with a glint running over it (0.15)." + block_why, mask="box 0 0 15 15")
    write("spr_mblock", [bevel_block("a", "g", "h", LEAF_MARK)],
          "The block that can be planted again: green with a leaf." + block_why
          + " Carried and thrown, it is drawn upside down.", mask="box 0 0 15 15")
    write("spr_pullmush", [bevel_block("e", "b", "d", MUSH_MARK)],
          "The mushroom block: earth with a mushroom in it." + block_why, mask="box 0 0 15 15")
    write("spr_digsand", [sand(f) for f in range(5)], """
The sand to dig: frame 0 is the mound in the ground (it does not animate); pulled, the same picture
plays as the puff of the hole, sand thrown up and settling. 16 x 16, origin 0 0 at the cell's top left,
on the cell above the ground; mask box over the whole cell.""", mask="box 0 0 15 15")
    write("spr_zunt", zunt_frames(), """
The zunt, carried upside down and thrown: a purple lump that wobbles (0.15). 16 x 16, origin 0 0 at
the top left; drawn with vertical scale -1, so its y is its bottom. Mask box over the whole cell.""",
          mask="box 0 0 15 15")
    write("spr_zuntsquish", [puff(f, ("P", "V", "D")) for f in range(4)], """
The zunt's splat where it burst: purple drops flying apart. 16 x 16, origin 0 0, made 16 above the
zunt's bottom, so it covers the cell it burst in.""")
    write("spr_zuntkiller", [flash(ch) for ch in ("w", "v", "c", "P")], """
The zunt's burst over the whole view: a flash fading from white through pale blue to purple, two
frames each at 0.5. 16 x 16, origin 0 0, stretched to the view's size where it is made (at the view's
top left), so every enemy in view lies under it; mask box over the whole picture.""", mask="box 0 0 15 15")

    write("spr_veggie_small", SMALL_SPROUT, "The small vegetable's sprout: two leaves." + SPROUT_WHY,
          mask="box 0 0 15 15")
    write("spr_veggie_large", [[r[:16] for r in f] for f in LARGE_SPROUT],
          "The large vegetable's sprout: a tall tuft over its purple shoulder." + SPROUT_WHY, mask="box 0 0 15 15")
    write("spr_vegetable_small", [SMALL_VEGETABLE], "The small vegetable, pulled." + CARRIED_WHY.format(w=16, h=16))
    write("spr_vegetable_large", [LARGE_VEGETABLE], "The large vegetable, pulled." + CARRIED_WHY.format(w=16, h=24))


    pass


if __name__ == "__main__":
    main()
