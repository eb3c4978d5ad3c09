#!/usr/bin/env python3
"""Draws the ways out of a place: the four pipe mouths and the pipe tileset, the doors with their opening
frames, insides, lock and bomb-cracked kind, the keyhole and its closing shape, the two pipe cannons, the
vine a beanstalk leaves, the traveller's mask and the editor's signs for the exits.

Pipes use the pipe greens (lit down their left or top side), doors the wood browns in a dark frame, the
keyhole and the lock the question-block golds, the cannons the metal greys.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
import movers  # noqa: E402
import terrain_tiles  # noqa: E402

SHADES = movers.PIPE_SHADES


# ---- pipes ----

def body_column(i):
    """The pipe body's shade at position i of its 32-pixel width (the body is 2 pixels narrower a side)."""
    if i < 2 or i > 29:
        return "."
    if i in (2, 29):
        return "k"
    return "a" if i == 5 else SHADES[i - 1]


def lip(w, h, across):
    """The lip: the full 32-pixel width, a dark rim, a lit edge, a glint. `across` is True for a lip whose
    width runs along x (a pipe standing up or hanging down)."""
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            i, j = (x, y) if across else (y, x)
            ch = SHADES[i]
            length = h if across else w
            if j in (0, length - 1):
                ch = "k"
            elif j == 1 and 0 < i < 31:
                ch = "a" if i < 20 else "g"
            elif j == length - 2 and 0 < i < 31:
                ch = "H" if i > 4 else "h"
            elif i == 4 and 2 < j < length - 3:
                ch = "w" if j < 6 else "a"
            c.set(x, y, ch)
    return c


def body(w, h, across):
    c = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            c.set(x, y, body_column(x if across else y))
    return c


def mouth(opening):
    """A 32 x 32 mouth: the lip on the open side, the first cell of the pipe behind it."""
    c = Canvas(32, 32)
    if opening in ("up", "down"):
        l, b = lip(32, 16, True), body(32, 16, True)
        c.stamp(l.rows(), 0, 0 if opening == "up" else 16)
        c.stamp(b.rows(), 0, 16 if opening == "up" else 0)
        # The dark throat just inside the rim.
        row = 2 if opening == "up" else 29
        for x in range(3, 29):
            c.set(x, row, "H" if x % 2 else "h")
    else:
        l, b = lip(16, 32, False), body(16, 32, False)
        c.stamp(l.rows(), 0 if opening == "left" else 16, 0)
        c.stamp(b.rows(), 16 if opening == "left" else 0, 0)
        col = 2 if opening == "left" else 29
        for y in range(3, 29):
            c.set(col, y, "H" if y % 2 else "h")
    return c.rows()


def pipe_tile(mask):
    """A cell of pipe body: the half of a 2-cell pipe it is, by which neighbour is pipe too."""
    up, right, down, left = mask & 1, mask & 2, mask & 4, mask & 8
    t = [["." for _ in range(16)] for _ in range(16)]
    vertical = bool(right) != bool(left) or not (bool(up) != bool(down))
    for y in range(16):
        for x in range(16):
            if vertical:
                t[y][x] = body_column(x + (0 if right and not left else 16 if left and not right else 0))
            else:
                t[y][x] = body_column(y + (0 if down else 16))
    return t


# ---- doors ----

LEAF_WIDTHS = [14, 10, 6, 2, 7, 11]   # closed, opening, open wide, swinging shut


def door_frame(leaf_w, inside=None, crack=False, stone=False):
    c = Canvas(16, 32)
    # The door frame: a dark outline with a lit lintel.
    for y in range(32):
        c.set(0, y, "k")
        c.set(15, y, "k")
    for x in range(16):
        c.set(x, 0, "k")
    if inside:
        c.rect(1, 1, 14, 31, inside[0])
        c.rect(1, 1, 14, 3, inside[1])
        c.rect(1, 28, 14, 4, inside[2])
    light, mid, dark = ("l", "m", "n") if stone else ("e", "b", "d")
    for x in range(1, 1 + leaf_w):
        for y in range(1, 32):
            ch = mid
            if x == 1 or y == 1:
                ch = light
            elif x == leaf_w or y == 31:
                ch = dark
            elif not stone and leaf_w > 6 and (x - 1) % 5 == 4:
                ch = dark          # the seams between planks
            c.set(x, y, ch)
    if leaf_w > 3:
        c.set(leaf_w, 1, "k")
        for y in range(1, 32):
            c.set(1 + leaf_w, y, "k") if leaf_w < 14 else None
        # Iron bands across the planks and the gold knob by the free edge.
        for band in (6, 25):
            for x in range(2, leaf_w):
                c.set(x, band, "n" if not stone else "n")
        if not stone:
            kx = max(2, leaf_w - 2)
            c.set(kx, 16, "y")
            c.set(kx, 17, "Y")
    if crack:
        for (x, y) in ((5, 4), (6, 5), (6, 6), (7, 7), (6, 8), (8, 12), (9, 13), (9, 14), (10, 15), (4, 20),
                       (5, 21), (5, 22), (6, 23), (9, 24), (10, 25), (11, 26), (10, 27)):
            c.set(x, y, "k")
            c.set(x + 1, y, "n" if (x + y) % 2 else "m")
    return c.rows()


def inside(glow):
    c = Canvas(16, 32)
    c.stamp(door_frame(0, inside=glow), 0, 0)
    return c.rows()


def lock():
    c = Canvas(16, 16)
    # The shackle, grey steel, then the gold body with its keyhole.
    for (x, y) in ((6, 2), (7, 1), (8, 1), (9, 2), (5, 3), (10, 3), (5, 4), (10, 4), (5, 5), (10, 5)):
        c.set(x, y, "m")
    c.set(7, 2, "l")
    c.rect(4, 6, 8, 7, "o")
    c.rect(4, 6, 8, 1, "y")
    c.rect(4, 6, 1, 7, "y")
    c.rect(11, 7, 1, 6, "Y")
    c.rect(5, 12, 7, 1, "Y")
    c.set(7, 8, "k")
    c.set(8, 8, "k")
    c.set(7, 9, "k")
    c.set(8, 9, "k")
    c.set(8, 10, "k")
    c.outline("k")
    return c.rows()


# ---- keyhole ----

def keyhole_shape(w, h, cx, top, r, foot):
    """A keyhole: a round head of radius r above a widening foot, filled dark, rimmed with gold."""
    c = Canvas(w, h)
    c.disc(cx, top + r, r, mid="k")
    head_bottom = int(top + 2 * r)
    for y in range(int(top + r), int(top + r + foot)):
        half = r * 0.45 + (y - top - r) * 0.28
        for x in range(w):
            if abs(x + 0.5 - cx) <= half:
                c.set(x, y, "k")
    g = c.g
    out = [r_[:] for r_ in g]
    for y in range(h):
        for x in range(w):
            if g[y][x] != ".":
                continue
            near = [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
            if any(0 <= nx < w and 0 <= ny < h and g[ny][nx] == "k" for nx, ny in near):
                out[y][x] = "y" if (x < cx and y < head_bottom) else "o" if y < head_bottom else "Y"
    c.g = out
    return c


def keyhole():
    c = keyhole_shape(16, 32, 8.0, 4, 4.2, 20)
    c.outline("k")
    return c.rows()


def keyhole_closing():
    return keyhole_shape(96, 128, 48.0, 6, 26, 94).rows()


# ---- cannons, vine, signs ----

def cannon(diagonal):
    c = Canvas(32, 32)
    if not diagonal:
        c.rect(8, 2, 16, 26, "m")
        c.rect(8, 2, 3, 26, "l")
        c.rect(20, 2, 4, 26, "n")
        c.rect(6, 2, 20, 4, "n")
        c.rect(6, 2, 20, 1, "l")
        c.rect(11, 3, 10, 2, "k")
        for y in (12, 20):
            c.rect(8, y, 16, 2, "Y")
            c.rect(8, y, 16, 1, "o")
        c.rect(4, 26, 24, 5, "d")
        c.rect(4, 26, 24, 1, "b")
    else:
        for t in range(0, 24):
            for w in range(-7, 8):
                x, y = 6 + t + w * 0.7, 26 - t + w * 0.7
                ch = "l" if w < -4 else "n" if w > 3 else "m"
                if t in (9, 10, 16, 17):
                    ch = "o" if w < 0 else "Y"
                c.set(int(x), int(y), ch)
        for (x, y) in ((25, 4), (26, 5), (27, 6), (24, 5), (25, 6), (26, 7)):
            c.set(x, y, "k")
        c.rect(2, 26, 22, 5, "d")
        c.rect(2, 26, 22, 1, "b")
    c.outline("k")
    return c.rows()


def sign(letters, light, mid, dark):
    c = movers.plate(light, mid, dark)
    c.stamp(letters, (16 - len(letters[0])) // 2, (16 - len(letters)) // 2)
    return c.rows()


DOOR_SIGN = ["wwwww", "wkkkw", "wkkkw", "wkkww", "wkkkw", "wkkkw"]
HAND_SIGN = ["..w..", ".www.", "wwwww", "..w..", "..w..", "..w.."]
POINT_SIGN = [".www.", "wwwww", "ww.ww", "wwwww", ".www.", "..w.."]
VINE_SIGN = ["..w..", ".www.", "w.w.w", "..w..", ".w...", "..w.."]


def main():
    pipe_why = """The pipe mouth {what}: the lip and the first cell of the pipe behind it, in pipe greens.
32 x 32; origin {origin}. Mask box over the whole picture, so the player on the mouth's side overlaps it
when it is moved 2 pixels toward him. Drawn in front of the traveller, which it hides as it goes in."""
    artlib.write_sprite("spr_warptop", [mouth("up")], mask="box 0 0 31 31",
                        why=pipe_why.format(what="opening up (a pipe standing on the ground)", origin="0 0, the lip's top left"))
    artlib.write_sprite("spr_warpbottom", [mouth("down")], origin=(0, 16), mask="box 0 0 31 31",
                        why=pipe_why.format(what="opening down (a pipe hanging from the ceiling)", origin="0 16, the lip's top left"))
    artlib.write_sprite("spr_warpleft", [mouth("left")], mask="box 0 0 31 31",
                        why=pipe_why.format(what="opening left", origin="0 0, the lip's top left"))
    artlib.write_sprite("spr_warpright", [mouth("right")], origin=(16, 0), mask="box 0 0 31 31",
                        why=pipe_why.format(what="opening right", origin="16 0, the lip's top left"))
    terrain_tiles.write("bg_pipe", "Pipe bodies: each cell the half of a 2-cell pipe, standing or lying.", pipe_tile)

    artlib.write_sprite("spr_warpmask", [["m" * 32] * 32], origin=(16, 0), mask="box", why="""
The pipe traveller's box: the player's whole 32 x 32 picture, origin at the middle of its top like the
player's, so a traveller has left the pipe only when all of it has. Never drawn; one plain grey.""")

    door_why = """{what}
16 x 32; origin 0 16: placed at a cell, it stands on the floor under that cell and fills the cell above,
where the player stands in front of it. Mask box over the doorway."""
    artlib.write_sprite("spr_door", [door_frame(w) for w in LEAF_WIDTHS], origin=(0, 16), mask="box 0 0 15 31",
                        why=door_why.format(what="A wooden door: closed (frame 0), swinging open on its left hinge "
                                                 "(1-3), then shut again (4, 5) over the player who went in."))
    artlib.write_sprite("spr_door_bomb", [door_frame(14, crack=True, stone=True)], origin=(0, 16),
                        mask="box 0 0 15 31", why=door_why.format(what="A cracked stone door that only an explosion opens."))
    artlib.write_sprite("spr_door_inside", [inside(("E", "k", "d"))], origin=(0, 16), mask="box 0 0 15 31",
                        why=door_why.format(what="The dark room behind an open door, a little floor lit at its foot."))
    artlib.write_sprite("spr_doortoboss_inside", [inside(("D", "k", "R"))], origin=(0, 16), mask="box 0 0 15 31",
                        why=door_why.format(what="Behind the boss's door: a purple gloom over a red-lit floor."))
    artlib.write_sprite("spr_door_lock", [lock()], mask="box 0 0 15 15", why="""
The padlock hung on a locked door, drawn 4 pixels above the door's place, on the leaf's lower half.
16 x 16; origin 0 0. Never collides: the door's own box is the door.""")

    artlib.write_sprite("spr_keyhole", [keyhole()], mask="box 0 0 15 31", why="""
The secret keyhole standing on the ground, black in a gold rim.
16 x 32; origin 0 0, so its middle (x + 8, y + 16) is where its closing shape is centred. Mask box over
the whole picture: a held key in the player's hands touches it.""")
    artlib.write_sprite("spr_keyhole_animation", [keyhole_closing()], origin=(48, 64), mask="box 0 0 95 127", why="""
The keyhole's shape growing over the screen and shrinking away when the key goes in.
96 x 128; origin 48 64, its middle, so it grows and shrinks about the keyhole's middle. Never collides.""")

    cannon_why = """{what}
32 x 32; origin 0 0. Mask box over the barrel: a traveller inside the pipe that reaches it is loaded."""
    artlib.write_sprite("spr_warpcannon", [cannon(False)], mask="box 6 2 25 31",
                        why=cannon_why.format(what="The small pipe cannon: a steel barrel pointing up on a wooden block."))
    artlib.write_sprite("spr_giantwarpcannon", [cannon(True)], mask="box 2 2 29 31",
                        why=cannon_why.format(what="The big pipe cannon: a barrel aimed up and right, banded in gold."))

    artlib.write_sprite("spr_vine", [["".join(r) for r in terrain_tiles.vine(1 | 4)]], mask="box", why="""
The vine a beanstalk leaves behind every cell as it grows: a leafy stalk to climb.
16 x 16; origin 0 0, a cell of the level grid. Mask box over the whole cell: the climbing area.""")

    sign_why = """{what} A sign for the level editor; play never shows it.
16 x 16; origin 0 0. Mask box over the whole cell: what touches or overlaps the cell takes it."""
    artlib.write_sprite("spr_warproom", [sign(DOOR_SIGN, "a", "g", "H")], mask="box 0 0 15 15",
                        why=sign_why.format(what="The room exit under a pipe, a door or a beanstalk."))
    artlib.write_sprite("spr_touchwarp", [sign(HAND_SIGN, "a", "g", "H")], mask="box 0 0 15 15",
                        why=sign_why.format(what="The room exit the player's touch takes."))
    artlib.write_sprite("spr_postchange", [sign(POINT_SIGN, "x", "z", "Z")], mask="box 0 0 15 15",
                        why=sign_why.format(what="The point in the same room where a pipe or a door comes out."))
    artlib.write_sprite("spr_vinewarp", [sign(VINE_SIGN, "a", "h", "H")], mask="box 0 0 15 15",
                        why=sign_why.format(what="The exit at the top of a beanstalk."))


if __name__ == "__main__":
    main()
