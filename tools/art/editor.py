#!/usr/bin/env python3
"""Draws the level editor's pictures: the left palette bar, the top bar with its buttons, the
view keys' corner, the eraser and tile tool icons and the generic icon of a type with no
picture of its own.

The bars are slate panels lit from the top left, with dark wells where the editor writes its
headings and shows the selection, and raised grey buttons with white symbols where its touch
keys lie. Every place is the editor's 320 x 240 view pixel of the touch key it frames.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402


def panel(w, h):
    """A slate panel: face n, light edge m on the top and left, dark edge k on the bottom and right."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, "n")
    c.rect(0, 0, w, 1, "m")
    c.rect(0, 0, 1, h, "m")
    c.rect(0, h - 1, w, 1, "k")
    c.rect(w - 1, 0, 1, h, "k")
    return c


def well(c, x, y, w, h):
    """A sunken dark well: shadow on its top and left, a light lip on its bottom and right."""
    c.rect(x, y, w, h, "k")
    c.rect(x + 1, y + 1, w - 2, h - 2, "D")
    c.rect(x + 1, y + h - 1, w - 1, 1, "m")
    c.rect(x + w - 1, y + 1, 1, h - 1, "m")


def button(c, x, y, w, h):
    """A raised grey button: k outline, light face lit from the top left."""
    c.rect(x, y, w, h, "k")
    c.rect(x + 1, y + 1, w - 2, h - 2, "m")
    c.rect(x + 1, y + 1, w - 2, 1, "l")
    c.rect(x + 1, y + 1, 1, h - 2, "l")
    c.rect(x + 1, y + h - 2, w - 2, 1, "n")
    c.rect(x + w - 2, y + 2, 1, h - 3, "n")


def glyph(c, rows, x, y, ch="w", shadow="k"):
    """A white symbol with a dark drop shadow one pixel down and right."""
    c.stamp([r.replace("#", shadow) for r in rows], x + 1, y + 1)
    c.stamp([r.replace("#", ch) for r in rows], x, y)


UP = ["...#...", "..###..", ".#####.", "#######"]
DOWN = UP[::-1]
LEFT = ["...#", "..##", ".###", "####", ".###", "..##", "...#"]
RIGHT = [r[::-1] for r in LEFT]

DISK = [
    "#########.",
    "#.#####.##",
    "#.#####..#",
    "#.......##",
    "#........#",
    "#.######.#",
    "#.######.#",
    "##########",
]
FOLDER = [
    "####......",
    "#..######.",
    "#........#",
    "##########",
    "#........#",
    "#........#",
    "#........#",
    "##########",
]
PLAY = ["##....", "####..", "######", "######", "####..", "##...."]
EXIT = [
    "######...",
    "#....#...",
    "#....#.#.",
    "#..#######",
    "#....#.#.",
    "#....#...",
    "######...",
]
QUESTION = [".####.", "##..##", "....##", "...##.", "..##..", "......", "..##..", "..##.."]


def left_bar():
    c = panel(51, 240)
    # The three pickers: category, sub-list, entry; each an arrow up, a well, an arrow down.
    for up_y, well_y, well_h, down_y in ((17, 30, 13, 49), (79, 93, 13, 111), (139, 151, 35, 187)):
        button(c, 15, up_y, 20, 10)
        glyph(c, UP, 21, up_y + 3)
        if well_h > 20:
            well(c, 7, well_y, 37, well_h)
        else:
            well(c, 4, well_y, 43, well_h)
        button(c, 15, down_y, 20, 10)
        glyph(c, DOWN, 21, down_y + 3)
    # Grooves between the pickers, and the label's well at the foot.
    for gy in (69, 130, 204):
        c.rect(4, gy, 43, 1, "k")
        c.rect(4, gy + 1, 43, 1, "m")
    well(c, 3, 213, 45, 24)
    return c.rows()


def top_bar():
    c = panel(269, 21)
    well(c, 7, 1, 20, 19)              # behind the sound button at view (60, 2)
    well(c, 35, 2, 145, 17)            # the level's name, centred on view (151, 10)
    for bx, w, sym, sx, sy in ((181, 22, DISK, 187, 6), (203, 22, FOLDER, 209, 6), (226, 20, PLAY, 233, 7),
                               (246, 22, EXIT, 252, 6)):
        button(c, bx, 1, w, 19)
        glyph(c, sym, sx, sy)
    return c.rows()


def view_corner():
    c = Canvas(50, 44)
    c.rect(0, 0, 50, 44, "n")
    c.rect(0, 0, 50, 1, "m")
    c.rect(0, 0, 1, 44, "m")
    button(c, 21, 15, 12, 12)
    glyph(c, ["..#..", ".###.", "#####"], 24, 19)
    button(c, 21, 28, 12, 12)
    glyph(c, ["#####", ".###.", "..#.."], 24, 32)
    button(c, 8, 28, 12, 12)
    glyph(c, ["..#", ".##", "###", ".##", "..#"], 12, 31)
    button(c, 34, 28, 12, 12)
    glyph(c, ["#..", "##.", "###", "##.", "#.."], 38, 31)
    # Four small corner ticks frame the pad: this corner moves the view.
    for (x, y) in ((6, 5), (43, 5)):
        c.rect(x, y, 2, 2, "l")
    return c.rows()


def eraser():
    c = Canvas(16, 16)
    # A slanted rubber block: pink tip, blue sleeve, lit from the top left.
    for i in range(9):
        c.rect(2 + i, 12 - i, 5, 1, "f" if i < 4 else "z")
    for i in range(9):
        c.set(2 + i, 13 - i, "r" if i < 4 else "Z")
        c.set(7 + i - 1, 12 - i, "R" if i < 4 else "Z")
    for i in range(4):
        c.set(3 + i, 12 - i, "w")
    c.rect(1, 14, 8, 1, "l")
    c.outline("k")
    return c.rows()


def tiles_icon():
    c = Canvas(16, 16)
    for (x, y) in ((1, 1), (8, 1), (1, 8), (8, 8)):
        c.rect(x, y, 7, 7, "b")
        c.rect(x, y, 7, 2, "g")
        c.rect(x, y, 7, 1, "a")
        c.rect(x + 1, y + 4, 2, 1, "e")
        c.rect(x + 4, y + 5, 2, 1, "d")
    for y in range(16):
        for x in range(16):
            if x in (0, 15, 7) or y in (0, 15, 7):
                if 0 < x < 15 or 0 < y < 15:
                    c.set(x, y, "k")
    c.set(0, 0, "."), c.set(15, 0, "."), c.set(0, 15, "."), c.set(15, 15, ".")
    return c.rows()


def unknown_icon():
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 14, "V")
    c.rect(1, 1, 14, 1, "P")
    c.rect(1, 1, 1, 14, "P")
    c.rect(2, 14, 13, 1, "D")
    c.rect(14, 2, 1, 13, "D")
    glyph(c, QUESTION, 5, 4, "y", "D")
    c.outline("k")
    for (x, y) in ((0, 0), (15, 0), (0, 15), (15, 15)):
        c.set(x, y, ".")
    return c.rows()


def picker_background():
    """bg_CLpicker: the tile picker's image, the view the picker shows (320 x 240). The tileset lies
    with its top left at (64, 64) on a dark board inside a slate frame, and a caption strip above it."""
    pal = artlib.load_palette()
    letter_of = {v: k for k, v in pal.items()}
    tiles = artlib.load_background(os.path.join(artlib.BACKGROUNDS, "bg_ground.bg"), pal)
    th, tw = len(tiles), len(tiles[0])
    out = [
        "// The editor's tile picker: the ground tileset with its top left at (64, 64) on a dark board,",
        "// framed in the editor's slate; a release on a tile chooses it. Generated by tools/art/editor.py;",
        "// edit the generator, not this file.",
        "size 320 240",
        "gradient D Z",
        f"rect 56 56 {tw + 16} {th + 16} k",
        f"rect 57 57 {tw + 14} {th + 14} m",
        f"rect 58 58 {tw + 12} {th + 12} n",
        f"rect 63 63 {tw + 2} {th + 2} k",
        f"rect 64 64 {tw} {th} D",
        f"rows 64 64",
    ]
    for row in tiles:
        out.append("".join("." if c[3] == 0 else letter_of[c] for c in row))
    with open(os.path.join(artlib.BACKGROUNDS, "bg_CLpicker.bg"), "w") as f:
        f.write("\n".join(out) + "\n")


OK = [
    ".###..#..#",
    "#...#.#.#.",
    "#...#.##..",
    "#...#.#.#.",
    ".###..#..#",
]


def ok_button():
    """The dialogs' OK button under their boxes: a raised green plate with "OK" over the touch key."""
    c = Canvas(66, 28)
    c.rect(0, 0, 66, 28, "k")
    c.rect(1, 1, 64, 26, "g")
    c.rect(1, 1, 64, 2, "a")
    c.rect(1, 1, 2, 26, "a")
    c.rect(1, 25, 64, 2, "h")
    c.rect(63, 3, 2, 24, "h")
    big = ["".join(ch * 2 for ch in row) for row in OK for _ in (0, 1)]
    glyph(c, big, 23, 9)
    return c.rows()


def list_arrow(up, hover):
    """One scroll arrow of a drop-down list, 12 x 14 inside the bar; under the pointer it lights up cyan."""
    c = Canvas(12, 14)
    face, light, dark = ("x", "c", "z") if hover else ("l", "v", "m")
    c.rect(0, 0, 12, 14, face)
    c.rect(0, 0, 12, 1, light)
    c.rect(0, 0, 1, 14, light)
    c.rect(0, 13, 12, 1, dark)
    c.rect(11, 0, 1, 14, dark)
    arrow = ["...#...", "..###..", ".#####.", "#######"]
    c.stamp([r.replace("#", "k") for r in (arrow if up else arrow[::-1])], 2, 5)
    return c.rows()


def main():
    picker_background()
    artlib.write_sprite("spr_CLok", [ok_button()], (0, 0), "box", """
The OK button under the editor's settings and load dialogs, drawn at view (79, 152) and (79, 134)
over the touch keys M and U that confirm them. 66 x 28, origin 0 0.""")
    artlib.write_sprite("spr_dropdownarrows", [list_arrow(True, False), list_arrow(True, True),
                                               list_arrow(False, False), list_arrow(False, True)], (0, 0), "box", """
The scroll arrows of a drop-down list: up, up under the pointer, down, down under the pointer.
12 x 14 fills the 14-pixel bar inside its frame; origin 0 0.""")
    artlib.write_sprite("spr_widgetmask", [["w"]], (0, 0), "box", """
The mask of the editor's text box: one pixel that the box scales to its own size, so a press
"over" the box is a press inside it. Never drawn.""")
    artlib.write_sprite("spr_CLbar", [left_bar()], (0, 0), "box", """
The editor's left bar, the palette: category, sub-list and entry pickers (arrow buttons over
the touch keys 1/2, Y/X, Q/W), wells for the headings at view y 36 and 99, the selection icon's
well round (25, 168) and the label's at the foot. 51 x 240 at the view's top left; origin 0 0.""")
    artlib.write_sprite("spr_CLbar2", [top_bar()], (0, 0), "box", """
The editor's top bar, drawn at view (51, 0): the sound button's well, the level name's well
(centred on view x 151) and the save, load, play and leave buttons over their touch keys S, L,
P and G. 269 x 21, origin 0 0.""")
    artlib.write_sprite("spr_CLview", [view_corner()], (0, 0), "box", """
The editor's view keys in the bottom right corner, drawn at view (270, 196): up, down, left and
right over the touch keys U, J, H and K. 50 x 44, origin 0 0.""")
    artlib.write_sprite("spr_erase", [eraser()], (0, 0), "box", """
The eraser tool's icon in the palette. 16 x 16, origin 0 0 (the bar centres it).""")
    artlib.write_sprite("spr_CLtilesets", [tiles_icon()], (0, 0), "box", """
The tile tool's icon in the palette: four ground tiles. 16 x 16, origin 0 0.""")
    artlib.write_sprite("spr_CLunknown", [unknown_icon()], (0, 0), "box", """
The editor's picture of a type with no picture of its own yet: a purple tile with a question
mark, one grid cell, so every placed object can be seen and erased. 16 x 16, origin 0 0 at the
cell's corner.""")


if __name__ == "__main__":
    main()
