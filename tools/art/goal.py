#!/usr/bin/env python3
"""Draws the checkpoint and goal pictures: the villain's, the player's and the secret exit's flags, the
checkpoint pole, the winged checkpoint pole and the goal pole.

Poles are the greys of metal (w, v, l, m) with a gold knob; the flags reuse the goal flag's pennant
shape from effects.py, recoloured: the villain's in purples with a horned mark, the player's in the red
of his cap with a gold star, the secret exit's in water blue with a white key-star.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from effects import FLAG_FRAMES  # noqa: E402

# The goal flag's white and grey cloth and green leaf emblem, and what each flag puts in their place.
FLAG_COLOURS = {
    "villain": {"w": "V", "v": "D", "g": "k", "a": "P", "h": "k"},
    "player": {"w": "r", "v": "R", "g": "o", "a": "y", "h": "Y"},
    "secret": {"w": "x", "v": "z", "g": "v", "a": "w", "h": "l"},
}


def pennant(frame, colours, attached_left):
    rows = ["".join(colours.get(ch, ch) for ch in r) for r in frame]
    # The cloth's first row is its top seam: keep it lighter than the body on the player's red.
    return [r[::-1] for r in rows] if attached_left else rows


def flags():
    left_why = """
16 x 16 with origin 0 0; it hangs from the checkpoint's pole along its left edge and flies to the
right, three frames of flapping. Drawn by the checkpoint at its position plus (10, 16). Mask box."""
    artlib.write_sprite("spr_flag_zolmak", [pennant(f, FLAG_COLOURS["villain"], True) for f in FLAG_FRAMES],
                        (0, 0), "box", """
The villain's flag on a checkpoint nobody has passed yet: purple cloth with a dark horned mark.""" + left_why)
    artlib.write_sprite("spr_flag_pimo", [pennant(f, FLAG_COLOURS["player"], True) for f in FLAG_FRAMES],
                        (0, 0), "box", """
The player's flag on a checkpoint he has passed: the red of his cap with a gold star.""" + left_why)
    artlib.write_sprite("spr_flag_secret", [pennant(f, FLAG_COLOURS["secret"], False) for f in FLAG_FRAMES],
                        (0, 0), "box", """
The secret exit's goal flag: water-blue cloth with a white star, in place of the goal flag.
16 x 16 with origin 0 0, drawn like the goal flag (attached along its right edge); the goal pole
shows it mirrored so that it flies to the right of the pole. Mask box: it rests on the ground.""")


def shaft(c, x, top, bottom):
    """A round metal pole three pixels wide, lit from the left, outlined."""
    for y in range(top, bottom):
        c.set(x - 1, y, "k")
        c.set(x, y, "w")
        c.set(x + 1, y, "l")
        c.set(x + 2, y, "m")
        c.set(x + 3, y, "k")


def knob(c, cx, cy, r, light, mid, dark):
    c.disc(cx, cy, r, light=light, mid=mid, dark=dark)
    ring = Canvas(c.w, c.h)
    ring.disc(cx, cy, r + 1, mid="k")
    for y in range(c.h):
        for x in range(c.w):
            if ring.get(x, y) == "k" and c.get(x, y) == ".":
                c.set(x, y, "k")


def base_block(c, x, y, w, h):
    """A stone foot: light top and left edge, dark bottom and right, outlined."""
    c.rect(x, y, w, h, "l")
    c.rect(x + 1, y + 1, w - 2, h - 2, "v")
    c.rect(x + 2, y + 2, w - 3, h - 3, "l")
    c.rect(x + 2, y + h - 3, w - 3, 2, "m")
    c.rect(x + w - 3, y + 2, 2, h - 3, "m")
    for xx in range(x, x + w):
        c.set(xx, y, "k")
        c.set(xx, y + h - 1, "k")
    for yy in range(y, y + h):
        c.set(x, yy, "k")
        c.set(x + w - 1, yy, "k")


def checkpoint_pole():
    c = Canvas(32, 48)
    shaft(c, 9, 4, 44)
    knob(c, 10.5, 3.5, 2.5, "y", "o", "Y")
    base_block(c, 3, 42, 16, 6)
    artlib.write_sprite("spr_checkpoint", [c.rows()], (0, 0), "box 3 0 25 47", """
The checkpoint's pole: a thin metal pole with a gold knob on a stone foot. Its flag hangs at (10, 16).
32 x 48 with origin 0 0: the foot stands on ground 48 pixels below the checkpoint's y, so the player
who starts again at it (at its x + 8, y + 16) stands beside the pole on the same ground.
Mask box 3 0 25 47: the pole and the flag on it, so touching either takes the checkpoint.""")


def winged_pole():
    frames = []
    # The wings beat over four frames: up, level, down, level.
    for lift in (-3, 0, 3, 0):
        c = Canvas(40, 48)
        for side in (-1, 1):
            wing = Canvas(40, 48)
            for i in range(9):
                x = 10 + side * (3 + i)
                top = 6 + lift * i // 8 - (2 if i < 6 else 0) + i // 3
                height = max(2, 7 - i // 2)
                for y in range(top, top + height):
                    wing.set(x, y, "w" if y == top else ("v" if y < top + height - 1 else "l"))
            wing.outline("k", diagonal=False)
            c.stamp(wing.rows(), 0, 0)
        shaft(c, 9, 4, 44)
        knob(c, 10.5, 3.5, 2.5, "y", "o", "Y")
        base_block(c, 3, 42, 16, 6)
        frames.append(c.rows())
    artlib.write_sprite("spr_wingedcheckpoint", frames, (0, 0), "box", """
The winged checkpoint's pole: the checkpoint pole with white wings beating under its knob, four frames.
40 x 48 with origin 0 0, the pole where the checkpoint's is, so the flag at (10, 16) hangs on it. It is
only drawn; the checkpoint's own box is the plain pole's. Mask box.""")


def goal_pole():
    frames = []
    for light, mid, dark in (("a", "g", "h"), ("x", "z", "Z")):
        c = Canvas(16, 160)
        shaft(c, 9, 6, 146)
        knob(c, 10.5, 4.5, 3.5, light, mid, dark)
        base_block(c, 0, 144, 16, 16)
        frames.append(c.rows())
    artlib.write_sprite("spr_flagpole", frames, (0, 0), "box 0 0 12 159", """
The goal pole: a tall metal pole on a stone block, with a green knob (frame 0) or, on the secret exit's
pole, a blue one (frame 1). Its flag hangs to its right, at (10, 17), and slides down to the block.
16 x 160 with origin 0 0: the block stands on ground 160 pixels below the pole's y; the score bands
count 16 pixels each from y down. Mask box 0 0 12 159: the column of the pole itself. The player is
held at the pole's x at most, so his right side (x + 5) always reaches the box.""")


# ---------------------------------------------------------------- the castle at the goal

CASTLE_W, CASTLE_H = 96, 96
DOOR_L, DOOR_R, DOOR_TOP = 37, 58, 62       # the doorway, centred on column 48


def stones(c, x0, y0, w, h, shade="vlmn"):
    """Stone courses 8 rows high, the joints staggered a half stone a course, each stone lit on its
    top row and shaded on its lower right. `shade` is light, face, shadow and joint."""
    light, face, dark, joint = shade
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            row = (y - y0) // 8
            u = (x - x0 + (8 if row % 2 else 0)) % 16
            v = (y - y0) % 8
            if v == 7 or u == 15:
                ch = joint
            elif v == 0 or u == 0:
                ch = light
            elif v == 6 or u == 14:
                ch = dark
            else:
                ch = face
            c.set(x, y, ch)


def battlements(c, x0, y0, w, merlon=6, gap=4):
    """A row of merlons 6 rows high along the top of a wall at (x0, y0)."""
    x = x0
    while x + merlon <= x0 + w:
        stones(c, x, y0, merlon, 6)
        for yy in range(y0, y0 + 6):
            c.set(x + merlon - 1, yy, "m")
        for xx in range(x, x + merlon):
            c.set(xx, y0, "v")
        x += merlon + gap


def window(c, x, y, h=7):
    """A dark arched slit, two wide."""
    for yy in range(y, y + h):
        c.set(x, yy, "k")
        c.set(x + 1, yy, "k" if yy > y else "n")


def castle():
    c = Canvas(CASTLE_W, CASTLE_H)
    # Two round-topped towers at the sides, the keep in the middle, the curtain wall between.
    # The curtain wall stands back from the towers, in their shade.
    stones(c, 8, 40, 80, 56, shade="lmmn")
    battlements(c, 8, 34, 80)
    stones(c, 30, 14, 36, 26)
    battlements(c, 30, 8, 36)
    for tx in (0, 72):
        stones(c, tx, 22, 24, 74)
        battlements(c, tx, 16, 24, merlon=4, gap=6)
        window(c, tx + 11, 34)
        window(c, tx + 11, 56)
        edge = tx + 23 if tx == 0 else tx
        for y in range(16, CASTLE_H):
            c.set(edge, y, "k")
    window(c, 40, 22)
    window(c, 54, 22)
    # A red pennant on a pole over the keep.
    for y in range(0, 9):
        c.set(47, y, "m")
    for y, (a, b) in enumerate(((48, 54), (48, 56), (48, 54), (48, 51))):
        for x in range(a, b):
            c.set(x, 1 + y, "f" if y == 0 else "r" if x < b - 2 else "R")
    # The doorway: an arch of dressed stones round the dark way in.
    cx = (DOOR_L + DOOR_R) / 2
    r = (DOOR_R - DOOR_L + 1) / 2
    for y in range(DOOR_TOP - 3, CASTLE_H):
        for x in range(DOOR_L - 3, DOOR_R + 4):
            dy = max(0.0, DOOR_TOP + r - (y + 0.5))
            d = ((x + 0.5 - cx) ** 2 + dy ** 2) ** 0.5
            if d < r:
                c.set(x, y, "k")
            elif d < r + 3 and y >= DOOR_TOP - 3:
                c.set(x, y, "v" if x + 0.5 < cx - 2 else "m" if x + 0.5 > cx + 2 else "l")
    c.outline("k")
    return c


def castle_sprite():
    artlib.write_sprite("spr_castle", [castle().rows()], (CASTLE_W // 2, CASTLE_H), "box", """
The castle at a level's goal: two towers, the keep with its pennant, the curtain wall and an arched
doorway, in stone greys. 96 x 96 with origin 48 96 at the middle of its foot, which is the middle of
the doorway: placed at the castle entrance's x on the ground's top, the goal walk stops in the door.
Mask box: a decoration, it never collides; it lies behind the player (its depth is the room's).""")


if __name__ == "__main__":
    flags()
    checkpoint_pole()
    winged_pole()
    goal_pole()
    castle_sprite()
