#!/usr/bin/env python3
"""Draws the flying car: a little red tub on two jets that the player sits in, his head and
shoulders over its white rim.

32 x 24 with its origin at the top left of the cell it stands in, the rim 5 rows lower so that even
the small player's head shows over it. The car's own box (its mask) is rows 0 to 18: it rests on ground whose top lies 19 rows below its y, and its jets' flames hang
below that box in the air. Frame 0 is the car at rest, jets cold; frames 1 to 3 are the flames
flickering (long, short, middling) while it flies. Outlines are k; light comes from the top left.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

W, H = 32, 24


TOP = 5   # the rim's top row: the rows above it show the rider, even the small one


def tub():
    """The silhouette in its colours: f light, r mid, R dark red; the rim in w/v/l/m;
    the lamps y/o; the jets in grey."""
    g = artlib.grid(W, H)
    # The rim: a white band that overhangs the tub by a pixel each side, shaded toward the right.
    for i, inset in enumerate((3, 1, 0, 1)):
        r = TOP + i
        for c in range(inset, W - inset):
            if i == 3:
                ch = "l" if c < 26 else "m"
            elif c >= W - 5:
                ch = "l" if i >= 2 else "v"
            else:
                ch = "w" if i <= 1 else "v"
            g[r][c] = ch
    # The tub narrows toward its bottom, rounded below.
    for i, inset in enumerate((1, 1, 1, 1, 2, 3, 5)):
        r = TOP + 4 + i
        for c in range(inset, W - inset):
            if c < inset + 3 or (i == 0 and c < 22):
                ch = "f"
            elif c >= W - inset - 4 or i >= 5:
                ch = "R"
            else:
                ch = "r"
            g[r][c] = ch
    # Two lamps on the front and a white stripe round its belly.
    for lx in (5, 23):
        g[TOP + 5][lx], g[TOP + 5][lx + 1], g[TOP + 5][lx + 2] = "w", "y", "y"
        g[TOP + 6][lx], g[TOP + 6][lx + 1], g[TOP + 6][lx + 2] = "y", "y", "o"
    for c in range(3, W - 3):
        g[TOP + 8][c] = "w" if c < 22 else "v"
    # Two jets under the tub, grey nozzles whose mouths sit on row 18, the car's lowest.
    for jx in (7, 20):
        for r in range(TOP + 11, 19):
            for c in range(jx, jx + 5):
                g[r][c] = "l" if c < jx + 2 else ("m" if c < jx + 4 else "n")
    return g


def outline(g):
    """Every material pixel next to an empty one (or the edge) becomes the outline."""
    out = [row[:] for row in g]
    for r in range(H):
        for c in range(W):
            if g[r][c] == ".":
                continue
            for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                rr, cc = r + dr, c + dc
                if not (0 <= rr < H and 0 <= cc < W) or g[rr][cc] == ".":
                    out[r][c] = "k"
                    break
    return out


# The flame of a jet, by its length: a white-hot core in gold, orange at the tip.
FLAMES = {
    0: [],
    1: [".oyo.", "oywyo", ".oyo.", ".OoO.", "..O.."],
    2: [".oyo.", ".OoO.", "..O.."],
    3: [".oyo.", "oywyo", ".OoO.", "..O.."],
}


def frame(n):
    g = outline(tub())
    # The jets' mouths open dark.
    for jx in (7, 20):
        g[18][jx + 1], g[18][jx + 2], g[18][jx + 3] = "k", "n", "k"
    for jx in (7, 20):
        for i, row in enumerate(FLAMES[n]):
            for j, ch in enumerate(row):
                if ch != ".":
                    g[19 + i][jx + j] = ch
    return ["".join(r) for r in g]


def main():
    artlib.write_sprite(
        "spr_ccar", [frame(n) for n in range(4)], (0, 0), "box 0 0 31 18",
        """The flying car: a red tub with a white rim, two lamps and two jets. The player sits in it,
        drawn between two drawings of the car so the rim hides his legs.
        32 x 24; origin 0 0, the rim 5 rows down. Mask box 0 0 31 18: it rests on ground 19
        rows below its y, the flames (frames 1 to 3; frame 0 at rest) hang below its box.""")


if __name__ == "__main__":
    main()
