#!/usr/bin/env python3
"""Builds bg_ground, the grass-topped earth tileset, from a few hand-drawn layers.

The room loader picks a ground tile by its four neighbours: bit 1 ground above, 2 right,
4 below, 8 left; mask m is the tile at column m % 4, row m / 4. A tile without ground
above gets the grass top, one without ground at a side gets that side's outlined edge.
Every layer repeats every 16 pixels, so any two tiles that meet along a shared (open)
side continue each other's earth and grass without a seam.

Below the sixteen mask tiles lie the slope tiles, drawn from the same shapes as the slope
masks (slopes.py). Part 0 is a one-cell slope, 1 the thin and 2 the thick half of a slope
stretched over two cells; the tile is at column kind % 4 (r, l, sr, sl) and row
4 + 2 * part, one row lower for the hanging kinds (islope_*). A floor slope wears the grass
along its surface, as thick as the flat top's; a hanging one the dark underside edge.
Rows 10 (one-cell slopes) and 11 (the thin half of two) hold the earth under a floor slope's
low end, at column kind % 4: the flat top's grass runs on under the foot and thins out.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import slopes  # noqa: E402

# Earth: mid brown with two pebbles and a few specks; light from the top left, so each
# pebble is pale on its upper left and shadowed under its lower right.
EARTH = [
    "bbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbdbbb",
    "bbeebbbbbbbbbbbb",
    "beeedbbbbbbbbbbb",
    "bbddbbbbbbbbbbeb",
    "bbbbbbbbdbbbbbbb",
    "bbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbeebbb",
    "bdbbbbbbbbeeedbb",
    "bbbbbbbbbbbdddbb",
    "bbbbbebbbbbbbbbb",
    "bbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbd",
    "bbbbbbdbbbbbbbbb",
    "bbbbbbbbbbbbbebb",
    "bbdbbbbbbbbbbbbb",
]

# How far the grass hangs below its base at each column (repeats every 16 pixels).
DRIP = [1, 2, 2, 1, 0, 0, 1, 3, 3, 2, 1, 0, 1, 1, 2, 1]
# Light tips in the grass top, one row under the outline.
TIPS = "aagaaaaagaaaagaa"
GRASS_BASE = 4          # the grass is rows 1..4 plus its drip, then a dark fringe


def tile(mask):
    up, right, down, left = (mask & 1), (mask & 2), (mask & 4), (mask & 8)
    t = [list(r) for r in EARTH]

    if not up:
        for x in range(16):
            bottom = GRASS_BASE + DRIP[x]
            t[0][x] = "k"
            t[1][x] = "a"
            t[2][x] = TIPS[x]
            for y in range(3, bottom):
                t[y][x] = "g"
            t[bottom][x] = "h"
            t[bottom + 1][x] = "H"
            # A soft shadow on the earth right under the grass, every other pixel.
            if (x + bottom) % 2 == 0:
                t[bottom + 2][x] = "d"

    if not left:
        for y in range(16):
            if t[y][0] == "k" and not up and y == 0:
                continue
            t[y][0] = "k"
            if t[y][1] in "bd":
                t[y][1] = "e"
            elif t[y][1] in "gh":
                t[y][1] = "a"
    if not right:
        for y in range(16):
            t[y][15] = "k"
            if t[y][14] in "be":
                t[y][14] = "d"
            elif t[y][14] in "ga":
                t[y][14] = "h"
    if not down:
        for x in range(16):
            t[15][x] = "k"
            if t[14][x] in "be":
                t[14][x] = "d"
            elif t[14][x] == "d":
                t[14][x] = "E"
        # A darker band above the bottom outline, broken up so it reads as shading.
        for x in range(16):
            if x % 3 == 0 and t[13][x] == "b":
                t[13][x] = "d"

    # Round the outer corners: two pixels where grass turns the corner, one below.
    if not up and not left:
        t[0][0] = t[0][1] = t[1][0] = "."
        t[1][1] = "k"
        t[2][1] = "a"
    if not up and not right:
        t[0][15] = t[0][14] = t[1][15] = "."
        t[1][14] = "k"
        t[2][14] = "g"
    if not down and not left:
        t[15][0] = "."
        t[14][1] = "k" if t[14][1] != "k" else t[14][1]
    if not down and not right:
        t[15][15] = "."
        t[14][14] = "k"

    # Where ground continues up but not sideways, the edge meets the grass of the
    # neighbour above; start the side's highlight clean.
    return ["".join(r) for r in t]


def slope_tile(kind, part):
    """The slope tile of `kind`: part 0 one cell, 1 the thin and 2 the thick half of two."""
    cells = 1 if part == 0 else 2
    rises_right = kind.endswith("_r")
    hanging = kind.startswith("i")
    # Which 16 columns of the stretched shape this tile shows.
    thin_on_left = rises_right
    offset = 0 if part == 0 or (part == 1) == thin_on_left else 16
    width = 16 * cells

    def solid(U, v):
        return 0 <= U < width and 0 <= v < 16 and slopes.solid_stretched(kind, cells, U, v)

    t = [["." for _ in range(16)] for _ in range(16)]
    for v in range(16):
        for u in range(16):
            U = u + offset
            if not solid(U, v):
                continue
            # How deep the pixel lies below the open surface: straight up (down for a hanging
            # slope), or sideways from the low end where the surface stands steep.
            step_v = 1 if hanging else -1
            dv = 0
            while solid(U, v + step_v * (dv + 1)):
                dv += 1
            step_h = -1 if rises_right else 1
            dh = 0
            while solid(U + step_h * (dh + 1), v):
                dh += 1
            d = min(dv, dh)
            earth = EARTH[v][u]
            if hanging:
                if d == 0:
                    t[v][u] = "k"
                elif d == 1:
                    t[v][u] = "E" if earth == "d" else "d"
                elif d == 2 and u % 3 == 0 and earth == "b":
                    t[v][u] = "d"
                else:
                    t[v][u] = earth
                continue
            base = GRASS_BASE + DRIP[u]
            if d == 0:
                t[v][u] = "k"
            elif d == 1:
                t[v][u] = "a"
            elif d == 2:
                t[v][u] = TIPS[u]
            elif d < base:
                t[v][u] = "g"
            elif d == base:
                t[v][u] = "h"
            elif d == base + 1:
                t[v][u] = "H"
            elif d == base + 2 and (u + base) % 2 == 0:
                t[v][u] = "d"
            else:
                t[v][u] = earth
    return ["".join(r) for r in t]


def foot_tile(kind, part):
    """The earth under a floor slope's low end (part 0 or 1 of `kind`): the flat ground's grass
    runs on under the slope's foot and thins out as the slope's surface climbs away from it, so
    the grass meets the slope without a seam. Depth is counted from the slope's surface above."""
    above = slope_tile(kind, part)
    t = [list(r) for r in EARTH]
    for u in range(16):
        top = next((v for v in range(16) if above[v][u] != "."), 16)
        base = GRASS_BASE + DRIP[u]
        for v in range(16):
            d = 16 + v - top
            if d == 1:
                t[v][u] = "a"
            elif d == 2:
                t[v][u] = TIPS[u]
            elif d < base:
                t[v][u] = "g"
            elif d == base:
                t[v][u] = "h"
            elif d == base + 1:
                t[v][u] = "H"
            elif d == base + 2 and (u + base) % 2 == 0:
                t[v][u] = "d"
    return ["".join(r) for r in t]


def main():
    out = [
        "// The ground tileset: grass-topped earth, 4 x 4 tiles of 16 x 16.",
        "// The tile for neighbour mask m (1 above, 2 right, 4 below, 8 left) is at",
        "// column m % 4, row m / 4: no ground above means a grass top, no ground at a side",
        "// means that side's outline. Mask 15 is plain earth, 0 a lone block.",
        "// Generated by tools/art/ground.py; edit the generator, not this file.",
        "// Rows 4 to 9: the slopes; rows 10 and 11 the earth under a slope's foot (see tools/art/ground.py).",
        "tileset 4 12",
    ]
    for m in range(16):
        out.append(f"tile {m % 4} {m // 4}   // mask {m}")
        out.extend(tile(m))
    for part, what in enumerate(["one cell", "thin half of two", "thick half of two"]):
        for k, kind in enumerate(slopes.KINDS):
            out.append(f"tile {k % 4} {4 + 2 * part + k // 4}   // {kind}, {what}")
            out.extend(slope_tile(kind, part))
    for part, what in enumerate(["one cell", "thin half of two"]):
        for k, kind in enumerate(slopes.KINDS[:4]):
            out.append(f"tile {k} {10 + part}   // under the foot of {kind}, {what}")
            out.extend(foot_tile(kind, part))
    path = os.path.join(artlib.BACKGROUNDS, "bg_ground.bg")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    print(path)


if __name__ == "__main__":
    main()
