#!/usr/bin/env python3
"""Draws the ride-on platforms and the platform builders: the falling platform, the donuts, the
spinning and timed platforms with the timer's digits, the trampoline, the conveyor belts, the skull
raft, the arrow platform and its spawner, the block train's cells and the expanding platform.

Families keep their shades: wood browns for what is made of planks, the question-block golds for the
donuts and the timer, reds for the red donut and the falling platform's warning paint, metal greys for
belts and machines, purples for the arrow platform (it is steered like the markers), bone whites for
the skulls. Light from the top left, a dark outline on all.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from movers import plank  # noqa: E402


def close_top(c):
    """The outline closes the top row flush with the mask's top edge: the player stands on row 0."""
    for x in range(c.w):
        if c.get(x, 1) != ".":
            c.set(x, 0, "k")
    return c


# ---- falling platform ----

def platform_falling():
    c = plank(48, "f", "r", "R", "l", "m", "n")
    # Warning stripes on the trim: it will not hold.
    for x in range(4, 44):
        if (x // 3) % 2 == 0:
            c.set(x, 12, "y")
    return c.rows()


# ---- donuts ----

def donut(light, mid, dark):
    """A square block with a round dent in its middle, lit on the top left."""
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 14, mid)
    c.rect(1, 1, 14, 2, light)
    c.rect(1, 1, 2, 14, light)
    c.rect(13, 3, 2, 12, dark)
    c.rect(3, 13, 12, 2, dark)
    # The hole, dark on its upper left (in shadow) and lit on its lower right rim.
    c.disc(8, 8, 3.8, light=dark, mid=dark, dark=light)
    c.disc(7.6, 7.6, 2.8, mid="k")
    c.set(2, 2, "w")
    c.outline("k", diagonal=False)
    close_top(c)
    for x in range(16):
        c.set(x, 15, "k")
        c.set(0, x, "k")
        c.set(15, x, "k")
    return c.rows()


# ---- spinning platform ----

def platformspin_frame(angle):
    """The plank turning about its long axis: seen edge on it thins, and past a quarter turn it shows
    its grey underside."""
    c = Canvas(48, 16)
    a = math.radians(angle)
    h = abs(math.cos(a)) * 14
    half = max(1.0, h / 2)
    top, bottom = round(8 - half), round(8 + half) - 1
    underside = math.cos(a) < 0
    body, lit, shade = ("m", "l", "n") if underside else ("b", "e", "d")
    for y in range(top, bottom + 1):
        for x in range(1, 47):
            ch = body
            if y <= top + max(0, round(half / 3)):
                ch = lit
            elif y >= bottom - max(0, round(half / 3)):
                ch = shade
            c.set(x, y, ch)
    # The axle through its middle, gold, seen at every angle.
    c.rect(22, 7, 4, 2, "o")
    c.set(22, 7, "y")
    c.set(25, 8, "Y")
    # Joints between the boards while the top faces us.
    if not underside and bottom - top > 4:
        for x in (16, 32):
            for y in range(top + 1, bottom):
                c.set(x, y, "d")
    c.outline("k", diagonal=False)
    return c.rows()


def spinmask():
    c = Canvas(48, 16)
    c.rect(0, 0, 48, 16, "m")
    return c.rows()


# ---- timed platform and its digits ----

DIGITS = {
    0: [".www.", "w...w", "w..ww", "w.w.w", "ww..w", "w...w", ".www."],
    1: ["..w..", ".ww..", "..w..", "..w..", "..w..", "..w..", ".www."],
    2: [".www.", "w...w", "....w", "...w.", "..w..", ".w...", "wwwww"],
    3: ["wwwww", "...w.", "..w..", "...w.", "....w", "w...w", ".www."],
    4: ["...w.", "..ww.", ".w.w.", "w..w.", "wwwww", "...w.", "...w."],
    5: ["wwwww", "w....", "wwww.", "....w", "....w", "w...w", ".www."],
    6: ["..ww.", ".w...", "w....", "wwww.", "w...w", "w...w", ".www."],
    7: ["wwwww", "....w", "...w.", "..w..", ".w...", ".w...", ".w..."],
    8: [".www.", "w...w", "w...w", ".www.", "w...w", "w...w", ".www."],
    9: [".www.", "w...w", "w...w", ".wwww", "....w", "...w.", ".ww.."],
}


def digit(n):
    """An 8 x 8 white figure with a dark rim, gold-shaded on its lower half."""
    c = Canvas(8, 8)
    rows = [r.replace("w", "w") for r in DIGITS[n]]
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch == "w":
                c.set(x + 1, y, "w" if y < 3 else "y")
    c.outline("k", diagonal=False)
    return c.rows()


def platformtimed():
    c = Canvas(32, 16)
    c.rect(1, 1, 30, 14, "b")
    c.rect(1, 1, 30, 2, "e")
    c.rect(1, 12, 30, 3, "d")
    for x in (6, 25):
        c.rect(x, 5, 2, 2, "o")
        c.set(x, 5, "y")
        c.set(x + 1, 6, "Y")
    # The window the timer's digit shows in (at 12, 4, eight pixels square).
    c.rect(11, 3, 10, 10, "k")
    c.rect(12, 4, 8, 8, "n")
    c.outline("k", diagonal=False)
    close_top(c)
    return c.rows()


# ---- trampoline ----

def bouncer_frame(squash):
    """A round red trampoline on a frame: the mat sinks by `squash` pixels (negative: it springs up)."""
    c = Canvas(32, 16)
    mat = 6 + squash
    # Legs and the frame.
    for x in (4, 27):
        c.rect(x, 9, 2, 7, "m")
        c.set(x, 9, "l")
    c.rect(2, 12, 28, 2, "n")
    c.rect(2, 12, 28, 1, "m")
    # The springs under the mat: zigzags that shorten as it sinks.
    for x in range(6, 27, 4):
        for y in range(mat + 2, 12):
            c.set(x + ((y + x) % 2), y, "l")
    # The mat, dipping most in the middle.
    for x in range(2, 30):
        dip = round(squash * (1 - abs(x - 15.5) / 14.0)) if squash > 0 else 0
        y0 = 6 + dip + (squash if squash < 0 else 0)
        c.set(x, y0, "f")
        c.set(x, y0 + 1, "r")
        c.set(x, y0 + 2, "R")
    c.outline("k", diagonal=False)
    return c.rows()


# ---- conveyors ----

def conveyor_frame(phase, dir):
    """A belt over two rollers; its treads and the rollers' spokes move `dir` by one step a frame."""
    c = Canvas(16, 16)
    c.rect(0, 1, 16, 14, "n")
    c.rect(0, 1, 16, 3, "m")
    c.rect(0, 12, 16, 3, "m")
    # Treads on the top and bottom runs.
    for x in range(16):
        if (x - dir * phase) % 4 == 0:
            c.set(x, 1, "l")
            c.set(x, 2, "v")
            c.set(x, 13, "n")
        if (x + dir * phase) % 4 == 0:
            c.set(x, 12, "l")
    # A roller in the middle with a turning spoke.
    c.disc(8, 8, 3.6, light="v", mid="l", dark="m")
    a = math.radians(-dir * phase * 45)
    for r in (0.5, 1.5, 2.5):
        c.set(int(8 + r * math.cos(a)), int(8 + r * math.sin(a)), "n")
    c.rect(7, 7, 2, 2, "Y")
    for x in range(16):
        c.set(x, 0, "k")
        c.set(x, 15, "k")
    # Arrow chevrons on the side plate, showing the way it runs.
    for y in range(5, 11):
        c.set(0, y, "k")
        c.set(15, y, "k")
    return c.rows()


# ---- skull raft ----

def skull_frame(glow):
    """A bone-white skull, top flat for standing, its eyes lit by the lava below (glow 0..2)."""
    c = Canvas(16, 16)
    c.disc(8, 7, 7.0, 6.5, light="w", mid="v", dark="l")
    c.rect(2, 1, 12, 2, "v")
    c.rect(3, 1, 10, 1, "w")
    c.rect(4, 11, 8, 4, "v")
    c.rect(4, 14, 8, 1, "l")
    eye = ("O", "r", "O")[glow]
    for x0 in (4, 9):
        c.rect(x0, 6, 3, 3, "k")
        c.set(x0 + 1, 7, eye)
    c.set(7, 10, "k")
    c.set(8, 10, "k")
    for x in (5, 7, 9):
        c.set(x, 13, "n")
    c.outline("k", diagonal=False)
    close_top(c)
    return c.rows()


# ---- arrow platform ----

ARROWS = {
    "up": ["...w...", "..www..", ".wwwww.", "www.www", "..www..", "..www..", "..www.."],
    "left": ["...w...", "..ww...", ".wwwwww", "wwwwwww", ".wwwwww", "..ww...", "...w..."],
}


def arrow_plate(kind):
    """Frames: 0 plain, 1 the flash of a landing, 2 up, 3 left, 4 right."""
    c = Canvas(32, 16)
    flash = kind == "flash"
    c.rect(1, 1, 30, 14, "P" if flash else "V")
    c.rect(1, 1, 30, 2, "w" if flash else "P")
    c.rect(1, 12, 30, 3, "V" if flash else "D")
    for x in (3, 27):
        c.rect(x, 6, 2, 2, "y")
        c.set(x + 1, 7, "Y")
    if kind in ("up", "left", "right"):
        rows = ARROWS["left" if kind != "up" else "up"]
        if kind == "right":
            rows = [r[::-1] for r in rows]
        c.stamp(rows, 12, 4)
    c.outline("k", diagonal=False)
    close_top(c)
    return c.rows()


def arrow_spawner():
    """The spawner: a dark dock with a purple outline of the platform it makes."""
    c = Canvas(32, 16)
    c.rect(1, 1, 30, 14, "n")
    c.rect(1, 1, 30, 2, "m")
    for x in range(2, 30):
        if x % 2 == 0:
            c.set(x, 4, "P")
            c.set(x, 11, "P")
    for y in range(4, 12):
        if y % 2 == 0:
            c.set(2, y, "P")
            c.set(29, y, "P")
    c.stamp(ARROWS["up"], 12, 5)
    c.outline("k", diagonal=False)
    close_top(c)
    return c.rows()


# ---- block train ----

def train_cell(kind):
    """A riveted gold-and-grey cell; the head has a lamp, the tail a red light."""
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, "k")
    c.rect(1, 1, 14, 14, "o")
    c.rect(1, 1, 14, 2, "y")
    c.rect(1, 1, 2, 14, "y")
    c.rect(13, 3, 2, 12, "Y")
    c.rect(3, 13, 12, 2, "Y")
    c.rect(4, 5, 8, 6, "m")
    c.rect(4, 5, 8, 1, "l")
    c.rect(4, 10, 8, 1, "n")
    for (x, y) in ((2, 2), (13, 2), (2, 13), (13, 13)):
        c.set(x, y, "O")
    if kind == "front":
        c.rect(6, 6, 4, 4, "y")
        c.rect(6, 6, 2, 2, "w")
    elif kind == "back":
        c.rect(6, 6, 4, 4, "r")
        c.set(6, 6, "f")
    return c.rows()


def train_starter():
    row = [""] * 16
    cells = [train_cell("back")] + [train_cell("middle")] * 6 + [train_cell("front")]
    for y in range(16):
        row[y] = "".join(cell[y] for cell in cells)
    return row


# ---- expanding platform ----

def expand_block(hub):
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, "k")
    c.rect(1, 1, 14, 14, "l")
    c.rect(1, 1, 14, 2, "v")
    c.rect(1, 1, 2, 14, "v")
    c.rect(13, 3, 2, 12, "m")
    c.rect(3, 13, 12, 2, "m")
    if hub:
        c.disc(8, 8, 3.5, light="y", mid="o", dark="Y")
        c.rect(7, 7, 2, 2, "k")
    else:
        for (x, y) in ((4, 4), (10, 4), (4, 10), (10, 10)):
            c.rect(x, y, 2, 2, "n")
            c.set(x, y, "w")
    return c.rows()


def main():
    artlib.write_sprite("spr_platform_falling", [platform_falling()], mask="box 0 0 47 15", why="""
The falling platform: a red plank with a striped trim, that drops 15 frames after it is stood on.
48 x 16, three cells; origin 0 0. Mask box over the whole picture: one-way ground with its top edge at
y, the first row.""")
    donut_why = """{what}
16 x 16, one cell; origin 0 0. Mask box over the whole cell: a wall the player stands on; it is drawn
a pixel to either side while it shakes."""
    artlib.write_sprite("spr_donut", [donut("y", "o", "Y")], mask="box 0 0 15 15",
                        why=donut_why.format(what="The donut block: gold, dented, falls after 30 frames stood on."))
    artlib.write_sprite("spr_donut_red", [donut("f", "r", "R")], mask="box 0 0 15 15",
                        why=donut_why.format(what="The red donut: falls 30 frames after it is first stood on."))
    angles = [0, 30, 60, 85, 120, 150, 180, 210, 240, 275, 300, 330]
    artlib.write_sprite("spr_platformspin", [platformspin_frame(a) for a in angles], mask="box 0 0 47 15", why="""
The spinning platform: a plank turning about its long axis, twelve frames of one turn (at 0.5 it turns
in 24 frames), thin edge on and grey underneath past a quarter turn. Frame 0 is the resting plank.
48 x 16; origin 0 0. Its box is what it flings the player from; while it rests a one-way ground of
spr_spinmask holds him.""")
    artlib.write_sprite("spr_spinmask", [spinmask()], mask="box 0 0 47 15", why="""
The mask of the ground the spinning platform holds while it rests; never drawn.
48 x 16; origin 0 0; box over all of it, the platform's own box: its top edge is the platform's top.""")
    artlib.write_sprite("spr_platformtimed", [platformtimed()], mask="box 0 0 31 15", why="""
The timed platform: a plank with a dark window in which its seconds count down (spr_numbers, drawn
12 pixels right of and 4 below its place).
32 x 16, two cells; origin 0 0. Mask box over the whole picture: one-way ground, its top edge at y.""")
    artlib.write_sprite("spr_numbers", [digit(n) for n in range(10)], mask="box 0 0 7 7", why="""
The timed platform's digits, frame n the figure n: white over gold, rimmed dark to read on any plank.
8 x 8; origin 0 0 at the top left of the window they fill.""")
    artlib.write_sprite("spr_bouncer", [bouncer_frame(s) for s in (0, 2, 4, 2, -2, 0)], origin=(16, 0),
                        mask="box 0 0 31 15", why="""
The trampoline: a red mat on springs, six frames of one throw (rest, sinking, sunk, rising, sprung up,
rest). It is no ground: a player falling into it is thrown while his y is between 25 and 20 pixels
above the trampoline's (his feet at rows 7..10, the mat).
32 x 16; origin 16 0, the top middle, so it mirrors in place against a wall on its left. Mask box over
the whole picture.""")
    belt_why = """{what}
16 x 16, one cell (rooms scale it wider); four frames of the treads and roller moving, at 0.75.
Origin 0 0; mask box over the cell: a wall, and a player on its top is moved half a pixel a frame."""
    artlib.write_sprite("spr_conveyor_left", [conveyor_frame(i, -1) for i in range(4)], mask="box 0 0 15 15",
                        why=belt_why.format(what="The conveyor belt running left."))
    artlib.write_sprite("spr_conveyor_right", [conveyor_frame(i, 1) for i in range(4)], mask="box 0 0 15 15",
                        why=belt_why.format(what="The conveyor belt running right."))
    artlib.write_sprite("spr_skullraft", [skull_frame(g) for g in (0, 1, 2, 1)], mask="box 0 0 15 15", why="""
One piece of the skull raft: a skull floating on lava, its eyes glowing and dimming (four frames at
0.15).
16 x 16; origin 0 0. Mask box over the cell: one-way ground; it floats with its lower rows in the lava.""")
    artlib.write_sprite("spr_arrowplatform", [arrow_spawner()], mask="box 0 0 31 15", why="""
The arrow platforms' spawner: a dock showing the outline of the platform it makes.
32 x 16, two cells; origin 0 0. Mask box over all: one-way ground the player lands on to get a platform.""")
    artlib.write_sprite("spr_arrowplatform_move",
                        [arrow_plate(k) for k in ("plain", "flash", "up", "left", "right")],
                        mask="box 0 0 31 15", why="""
The arrow platform: a purple plate with the way it heads: 0 plain, 1 the flash of a landing, 2 up,
3 left, 4 right.
32 x 16, two cells; origin 0 0. Mask box over all: one-way ground, its top edge at y.""")
    cell_why = """{what}
16 x 16, one cell; origin 0 0. Mask box over the cell: a wall; the train keeps to the 16-pixel grid."""
    artlib.write_sprite("spr_blocktrain_middle", [train_cell("middle")], mask="box 0 0 15 15",
                        why=cell_why.format(what="A cell of the block train."))
    artlib.write_sprite("spr_blocktrain_front", [train_cell("front")], mask="box 0 0 15 15",
                        why=cell_why.format(what="The block train's head, its lamp lit."))
    artlib.write_sprite("spr_blocktrain_back", [train_cell("back")], mask="box 0 0 15 15",
                        why=cell_why.format(what="The block train's tail, with its red light."))
    artlib.write_sprite("spr_blocktrain", [train_starter()], mask="box 0 0 127 15", why="""
The block train before it starts: its tail, six cells and its head in a row.
128 x 16, eight cells; origin 0 0. Mask box over all: a wall; touching its top starts the train.""")
    artlib.write_sprite("spr_expandplatform", [expand_block(True)], mask="box 0 0 15 15", why="""
The expanding platform's hub, with the gold bearing its blocks spread from.
16 x 16; origin 0 0. Mask box over the cell: a wall.""")
    artlib.write_sprite("spr_expandplatblock", [expand_block(False)], mask="box 0 0 15 15", why="""
One of the expanding platform's four moving blocks, bolted steel.
16 x 16; origin 0 0. Mask box over the cell: a wall.""")


if __name__ == "__main__":
    main()
