#!/usr/bin/env python3
"""Draws the pickups and the held things beside the item sprites: the P coin, the two bubbles, the
coin and the plant frozen in ice (and the blue plant the ice frees), the big coin and the faded coin
left where one was taken, the timed and the blue springs, and the propeller block.

The P coin is the coin in the P switch's blues; the bubbles share one wobbling film of water blue;
the ice is the water blues bevelled like a block. Outlines are k; light comes from the top left.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from blocks import panel  # noqa: E402
from items import spring_frame, recolour, write, CELL  # noqa: E402
from sprites import COIN  # noqa: E402

# The coin's golds in the P switch's blues.
P_BLUES = {"y": "c", "o": "i", "Y": "j", "O": "z"}


def pcoin():
    write("spr_pcoin", [recolour(f, P_BLUES) for f in COIN], """
The P coin: the coin in the P switch's blues, spinning through the same four views. Hidden
until a P switch is pressed.""" + CELL)


# ---------------------------------------------------------------- bubbles

def bubble_film(frame):
    """A 32 x 32 bubble whose film wobbles: wider, round, taller, round."""
    rx, ry = [(14.5, 13.5), (14.0, 14.0), (13.5, 14.5), (14.0, 14.0)][frame]
    c = Canvas(32, 32)
    cx = cy = 16.0
    for y in range(32):
        for x in range(32):
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            d = dx * dx + dy * dy
            if d > 1.0:
                continue
            edge = 1.0 - 2.2 / min(rx, ry)
            if d < edge * edge:
                continue
            side = dx + dy
            c.set(x, y, "c" if side < -0.6 else ("z" if side > 0.7 else "x"))
    # The window's glint, top left, and a small echo bottom right.
    for (x, y) in [(8, 6), (7, 7), (6, 8), (6, 9), (9, 6), (10, 5)]:
        c.set(x + (frame % 2), y, "w")
    c.set(23, 24, "v")
    c.set(24, 23, "v")
    return c


def bubbles():
    coin_frames, empty_frames = [], []
    for i in range(4):
        film = bubble_film(i)
        empty_frames.append(film.rows())
        inside = film.copy()
        inside.stamp(COIN[i], 8, 8)
        # The film passes in front of the coin where they meet.
        for y in range(32):
            for x in range(32):
                if film.get(x, y) != ".":
                    inside.set(x, y, film.get(x, y))
        coin_frames.append(inside.rows())
    why = """
32 x 32, two cells square; origin 0 0 at the top left, so what it holds (a 16 x 16 coin or item)
sits in its middle at (8, 8), where the pop makes it. Mask box: the whole bubble pops on what
it touches."""
    write("spr_bubble_coin", coin_frames, """
A bubble with a coin spinning inside; its thin film of water blue wobbles as it drifts.""" + why)
    write("spr_bubble_item", empty_frames, """
The bubble's film alone, for the bubble that holds an item: the item is drawn inside it.""" + why)


# ---------------------------------------------------------------- ice

def ice_block():
    c = Canvas(16, 16)
    panel(c, 0, 0, 16, 16, "c", "x", "z", studs=False)
    # Frost streaks across the face, lit from the top left.
    for (x, y) in [(2, 2), (3, 2), (2, 3), (12, 3), (13, 4), (3, 12), (11, 12), (12, 11)]:
        c.set(x, y, "w")
    return c


SMALL_COIN = [
    ["..kkkk..", ".kyyook.", "kywooYok", "kyooYYok", "kyooYYok", "kyooYYok", "koooYYok", ".koYYok.", "..kkkk.."],
    ["..kkk...", ".kyook..", ".kwoYk..", "kyooYk..", "kyooYk..", "kyooYk..", ".koYYk..", ".koYk...", "..kkk..."],
    ["...kk...", "...kOk..", "...kOk..", "...kOk..", "...kOk..", "...kOk..", "...kOk..", "...kOk..", "...kk..."],
    ["...kkk..", "..kyook.", "..kwoYk.", "..kyooYk", "..kyooYk", "..kyooYk", "..kooYk.", "...koYk.", "...kkk.."],
]


def icecoin():
    frames = []
    for f in SMALL_COIN:
        c = ice_block()
        c.stamp(f, 4, 3)
        frames.append(c.rows())
    write("spr_icecoin", frames, """
A coin frozen in a block of ice, still turning inside; a fire shot melts the ice and frees it.""" + CELL)


SMALL_PLANT = [
    ["..kkkk..", ".kxxzzk.", "kxwkwkzk", "kxzzzzzk", ".kkkkkk.", "...kgk..", "..kgak..", ".kghkk..", "..kk...."],
    ["..kkkk..", ".kxxzzk.", "kxwkkwzk", "kxzzzzzk", ".kkkkkk.", "...kgk..", "...kagk.", "...kkhgk", "....kk.."],
]


def icesklorp():
    frames = []
    for f in SMALL_PLANT:
        c = ice_block()
        c.stamp(f, 4, 3)
        frames.append(c.rows())
    write("spr_icesklorp", frames, """
A blue biting plant frozen in a block of ice, swaying; melted, the plant is free.""" + CELL)


def sklorp_b():
    frames = []
    for open_mouth in (False, True):
        c = Canvas(16, 16)
        # Leaves and stem.
        c.rect(7, 9, 2, 7, "g")
        c.set(7, 9, "a")
        c.rect(3, 12, 4, 2, "g")
        c.rect(3, 12, 4, 1, "a")
        c.rect(9, 11, 4, 2, "g")
        c.rect(9, 12, 4, 1, "h")
        # The head: a round blue bulb with a row of teeth.
        c.disc(8, 5.5 if open_mouth else 6, 6, 5, light="x", mid="z", dark="Z")
        c.set(5, 3, "w")
        c.set(6, 2, "w")
        mouth = 7 if open_mouth else 8
        c.rect(4, mouth, 8, 2 if open_mouth else 1, "k")
        for x in range(4, 12, 2):
            c.set(x, mouth, "w")
        c.outline("k", diagonal=True)
        frames.append(c.rows())
    write("spr_sklorp_b", frames, """
The blue biting plant: a round bulb of a head on a short stem, snapping its teeth.""" + CELL)


# ---------------------------------------------------------------- big coins

def big_coin_view(half, band):
    """A 16 x 32 coin turned so that its face is `half` pixels wide each side of its middle."""
    c = Canvas(16, 32)
    cx, cy, ry = 8.0, 16.0, 14.5
    shape = {(x, y) for y in range(32) for x in range(16)
             if ((x + 0.5 - cx) / half) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0}
    inner = {(x, y) for (x, y) in shape
             if all(n in shape for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))}
    for (x, y) in shape - inner:
        c.set(x, y, "k")
    rim = {(x, y) for (x, y) in inner
           if not all(n in inner for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))}
    for (x, y) in inner:
        dx, dy = (x + 0.5 - cx) / half, (y + 0.5 - cy) / ry
        side = dx + dy * 0.6
        if (x, y) in rim:
            ch = "y" if side < 0 else "Y"
        else:
            ch = "o" if side > -0.5 else "y"
            if side > 0.6:
                ch = "Y"
        c.set(x, y, ch)
    if band:
        for (x, y) in inner:
            if (x, y) in rim and (x > cx if band > 0 else x < cx):
                c.set(x, y, "O")
    # The star stamped on its face, when the face is wide enough to show it.
    if half >= 5:
        star = ["..#..", "..#..", "#####", ".###.", ".#.#."]
        for y, r in enumerate(star):
            for x, ch in enumerate(r):
                if ch == "#":
                    c.set(6 + x + 1, 13 + y + 1, "O")
                    c.set(6 + x, 13 + y, "w")
    c.set(5, 5, "w")
    c.set(5, 6, "w")
    return c.rows()


BIG_EDGE = ["................"] + [
    "......kkkk......" if y in (0, 29) else "......kyOk......" for y in range(30)] + ["................"]


def dwomcoin():
    frames = [big_coin_view(7.0, 0), big_coin_view(4.8, 1), BIG_EDGE, big_coin_view(4.8, -1)]
    write("spr_dwomcoin", frames, """
A big coin with a star on its face, spinning through four views: face, turning, edge on,
turning back; it spins fast once taken.
16 x 32, one cell wide and two high; origin 0 0 at its top left on the grid. Mask box over the
whole coin, so any touch of it takes it.""")
    ghost = []
    for r in big_coin_view(7.0, 0):
        ghost.append("".join(
            "m" if ch == "k" else ("." if ch == "." else ("l" if (len(ghost) + i) % 3 else "v"))
            for i, ch in enumerate(r)))
    # Only the rim and a dotted face: the coin was here.
    rows = []
    for y, r in enumerate(ghost):
        rows.append("".join(ch if ch in ".m" or (x + y) % 2 == 0 else "." for x, ch in enumerate(r)))
    write("spr_dwomcoinfake", [rows], """
Where a big coin was taken: its outline in pale grey with a dotted face, a picture only.
16 x 32 with origin 0 0, exactly over the place of the coin it stands for.""")


# ---------------------------------------------------------------- springs and the propeller block

def springs():
    gold, grey = ("y", "o", "Y"), ("l", "m", "n")
    write("spr_spring_timed", [spring_frame(1, gold, grey), spring_frame(7, gold, grey),
                               spring_frame(4, gold, grey)], """
The timed spring: gold plates on a steel coil; it blinks and vanishes some time after it is
picked up, and stands again where it was. The spring's three frames.""" + CELL)
    blue = ("i", "j", "z")
    write("spr_spring_blue", [spring_frame(1, blue, grey), spring_frame(7, blue, grey),
                              spring_frame(4, blue, grey)], """
The blue spring the P switch brings out: the P switch's blues on a steel coil. The spring's
three frames.""" + CELL)


def propeller_frame(angle):
    c = Canvas(16, 16)
    # The body: a steel block with a rivet in each corner.
    panel(c, 1, 6, 14, 10, "l", "m", "n")
    c.rect(4, 9, 8, 4, "n")
    c.rect(5, 10, 6, 2, "z")
    c.rect(5, 10, 6, 1, "i")
    # The hub and mast.
    c.rect(7, 3, 2, 3, "m")
    c.set(7, 3, "l")
    # The blades, seen from the side as they turn: their span is cos of the angle.
    span = abs(math.cos(angle)) * 6.5
    lead = math.sin(angle) >= 0
    for x in range(16):
        d = x + 0.5 - 8
        if abs(d) <= span + 0.01 and abs(d) >= 0.5:
            near = (d < 0) == lead
            c.set(x, 2, "y" if near else "o")
            c.set(x, 3 if abs(d) > 1 else 2, "o" if near else "Y")
    c.set(7, 1, "r")
    c.set(8, 1, "R")
    c.outline("k", diagonal=False)
    return c.rows()


def propellerblock():
    frames = [propeller_frame(a * math.pi / 4) for a in range(4)]
    write("spr_propellerblock", frames, """
The propeller block: a steel box with a gold rotor on its mast; the rotor turns while it is held
in the air (four views of the blades, full span to edge on).""" + CELL)


if __name__ == "__main__":
    pcoin()
    bubbles()
    icecoin()
    icesklorp()
    sklorp_b()
    dwomcoin()
    springs()
    propellerblock()
