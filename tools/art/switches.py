#!/usr/bin/env python3
"""Draws the switches and what shows their states: the P switch's press, the fixed E and F
switches, the on/off block, the on/off and P platforms with the dashed outline they leave when
passable, and the four palace blocks.

Each state has its colours: the P-switch state the P switch's sky blues (i, j, z), the on/off
state red for on (f, r, R) and blue for off, the fire-off switch the oranges. A passable block is
only its dashed outline, which marches round while the level runs. Outlines are k; light comes
from the top left.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import Canvas  # noqa: E402
from blocks import panel  # noqa: E402
from items import LETTER_E, LETTER_P, write, CELL  # noqa: E402

LETTER_F = ["####", "#...", "###.", "#...", "#..."]
LETTER_O = ["###", "#.#", "#.#", "#.#", "###"]
LETTER_N = ["#..#", "##.#", "#.##", "#..#", "#..#"]
LETTER_F3 = ["###", "#..", "##.", "#..", "#.."]

RED = ("f", "r", "R")
SKY = ("i", "j", "z")
WATER = ("x", "z", "Z")
GOLD = ("y", "o", "Y")
GREEN = ("a", "g", "h")
ORANGE = ("o", "O", "R")


def letters(c, glyphs, x0, y0, light, shade):
    """Stamps glyphs side by side with one blank between, each with its shade one pixel down right."""
    for pass_shade in (True, False):
        x = x0
        for g in glyphs:
            for y, r in enumerate(g):
                for dx, ch in enumerate(r):
                    if ch == "#":
                        if pass_shade:
                            c.set(x + dx + 1, y0 + y + 1, shade)
                        else:
                            c.set(x + dx, y0 + y, light)
            x += len(g[0]) + 1


def button(body, letter, top, base="steel"):
    """A switch button whose top sits at row `top` (2 up .. 10 pressed flat) on its base plate."""
    bl, bc, bd = body
    c = Canvas(16, 16)
    c.rect(2, top, 12, 13 - top, bc)
    c.rect(2, top, 12, 1, bl)
    c.rect(2, top, 1, 13 - top, bl)
    c.rect(13, top + 1, 1, 12 - top, bd)
    c.rect(3, 12, 11, 1, bd)
    c.set(3, top + 1, "w")
    if base == "steel":
        c.rect(0, 13, 16, 2, "m")
        c.rect(0, 13, 16, 1, "l")
        c.rect(1, 14, 15, 1, "n")
    else:
        # A fixed switch is bolted to a wide dark plate.
        c.rect(0, 13, 16, 3, "n")
        c.rect(0, 13, 16, 1, "m")
        for x in (1, 14):
            c.set(x, 14, "l")
    if letter and top <= 4:
        letters(c, [letter], 6, top + 3, "w", bd)
    elif top <= 9:
        for x in range(5, 11):
            c.set(x, top + 1, "w" if x % 2 else bl)
    c.outline("k", diagonal=True)
    return c.rows()


def pswitch_press():
    write("spr_pswitch_press", [button(SKY, LETTER_P, 4), button(SKY, LETTER_P, 8),
                                button(SKY, LETTER_P, 10)], """
The P switch being pressed: the button squashes down into its base in three steps; when they have
played once the P-switch state starts and the switch is gone in a puff.""" + CELL)


def fixed_switches():
    write("spr_eswitch_red", [button(RED, LETTER_E, 2, "fixed"), button(RED, LETTER_E, 9, "fixed")], """
The fixed E switch: the red E button bolted to a dark plate in the level, up (frame 0) and pressed
down (frame 1) until it comes back up.""" + CELL)
    write("spr_fswitch", [button(ORANGE, LETTER_F, 2, "fixed"), button(ORANGE, LETTER_F, 9, "fixed")], """
The F switch: an orange F button bolted to a dark plate, up (frame 0) and pressed down (frame 1)
while it keeps the flames off.""" + CELL)


def onoffblock():
    on = Canvas(16, 16)
    panel(on, 0, 0, 16, 16, *RED, studs=False)
    letters(on, [LETTER_O, LETTER_N], 4, 5, "w", "R")
    off = Canvas(16, 16)
    panel(off, 0, 0, 16, 16, *SKY, studs=False)
    letters(off, [LETTER_O, LETTER_F3, LETTER_F3], 2, 5, "w", "z")
    write("spr_onoffblock", [on.rows(), off.rows()], """
The on/off block: red marked ON while the red platforms are solid (frame 0, state 0), blue
marked OFF while they are only outlines (frame 1, state 1). Bumped like a question block.""" + CELL)


def solid_panel(colours, mark=None):
    c = Canvas(16, 16)
    panel(c, 0, 0, 16, 16, *colours)
    if mark:
        letters(c, [mark], 6, 5, "w", colours[2])
    return c.rows()


def dashed(colour, shift):
    """The passable outline: dashes of two pixels round the cell's edge, moved on by `shift`."""
    c = Canvas(16, 16)
    ring = [(x, 0) for x in range(16)] + [(15, y) for y in range(1, 16)] + \
           [(x, 15) for x in range(14, -1, -1)] + [(0, y) for y in range(14, 0, -1)]
    for i, (x, y) in enumerate(ring):
        if (i + shift) % 4 < 2:
            c.set(x, y, colour)
    return c.rows()


def platforms():
    write("spr_onoffplatform", [solid_panel(RED)], """
The on/off platform while it is solid: a red riveted block in the on/off block's red.""" + CELL)
    write("spr_pplatform", [solid_panel(SKY, LETTER_P)], """
The P platform while the P-switch state runs: a solid blue block marked P.""" + CELL)
    write("spr_poutline", [dashed("v", s) for s in range(4)], """
A platform that is not there: a white dashed outline of its cell, marching round; the player
passes through it.""" + CELL)


BANG = ["##", "##", "##", "##", "..", "##"]


def palace_blocks():
    for name, colours, label in [("red", RED, "red"), ("blue", WATER, "blue"), ("yellow", GOLD, "yellow"),
                                 ("green", GREEN, "green")]:
        full = Canvas(16, 16)
        panel(full, 0, 0, 16, 16, *colours)
        letters(full, [BANG], 7, 4, "w", colours[2])
        write("spr_area_" + name, [full.rows(), dashed(colours[1], 0)], f"""
The {label} palace block: solid, marked with a bang, once the {label} palace has been pressed
(frame 0); until then only a dashed {label} outline that the player passes through (frame 1).""" + CELL)


if __name__ == "__main__":
    pswitch_press()
    fixed_switches()
    onoffblock()
    platforms()
    palace_blocks()
