#!/usr/bin/env python3
"""Draws the front end's own pictures: the game-over words, in the logo's chunky capitals but
cold steel over a blood-red side, and the button-placement screen's reset button.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import logo  # noqa: E402
from artlib import Canvas  # noqa: E402

EXTRA = {
    "G": [".#####",
          "######",
          "##....",
          "##.###",
          "##.###",
          "##..##",
          "######",
          ".####."],
    "M": ["##...##",
          "###.###",
          "#######",
          "##.#.##",
          "##...##",
          "##...##",
          "##...##",
          "##...##"],
    "E": ["######",
          "######",
          "##....",
          "#####.",
          "#####.",
          "##....",
          "######",
          "######"],
    "R": ["#####.",
          "######",
          "##..##",
          "######",
          "#####.",
          "##.##.",
          "##..##",
          "##..##"],
    " ": ["...",
          "...",
          "...",
          "...",
          "...",
          "...",
          "...",
          "..."],
}


def game_over():
    logo.LETTERS.update(EXTRA)
    face, w, h = logo.word_mask("GAME OVER")
    c = Canvas(w, h)
    for d in range(logo.DEPTH, 0, -1):
        for (x, y) in face:
            c.set(x + d, y + d, "E" if d > logo.DEPTH // 2 else "R")
    top = logo.MARGIN
    bottom = logo.MARGIN + len(logo.LETTERS["T"]) * logo.CELL - 1
    for (x, y) in face:
        t = (y - top) / (bottom - top)
        ch = "v" if t < 0.34 else "l" if t < 0.72 else "m"
        if (x - 1, y) not in face or (x, y - 1) not in face:
            ch = "w" if t < 0.5 else "v"
        elif (x + 1, y) not in face or (x, y + 1) not in face:
            ch = "m" if t < 0.72 else "n"
        c.set(x, y, ch)
    for (x, y) in face:
        if y == top + 3 and (x - 1, y) in face and (x + 1, y) in face and c.get(x, y) == "v":
            c.set(x, y, "w")
    c.outline("k", diagonal=True)
    return c, w, h


def reset_button():
    """64 x 32: a round red button lit from the top left, a white arrow turning back on itself."""
    w, h = 64, 32
    c = Canvas(w, h)
    for y in range(2, h - 2):
        for x in range(2, w - 2):
            # a pill: round ends of radius 14 joined by a straight middle
            cx = min(max(x, 16), w - 17)
            if (x - cx) ** 2 + (y - 15.5) ** 2 <= 13.5 ** 2:
                t = (x * 0.35 + y) / (w * 0.35 + h)
                c.set(x, y, "f" if t < 0.3 else "r" if t < 0.62 else "R")
    # the turning arrow: three quarters of a ring, its head at the top right
    for y in range(h):
        for x in range(w):
            d = ((x - 32) ** 2 + (y - 16) ** 2) ** 0.5
            if 6.5 <= d <= 9.5 and not (x > 32 and y < 16):
                c.set(x, y, "w")
    for i in range(5):
        for x in range(33 + i, 42 - i):
            c.set(x, 9 - 2 + i, "w")
    c.set(6, 6, "w"), c.set(7, 5, "w"), c.set(8, 4, "w"), c.set(5, 8, "f")
    c.outline("k")
    return c.rows()


def main():
    art, w, h = game_over()
    artlib.write_sprite("spr_gameover", [art.rows()], (w // 2, h // 2), "box", f"""
The game-over screen's words in the logo's chunky capitals, steel grey with a red side.
{w} x {h}; origin at the middle, where the room centres it. Scenery only.""")
    artlib.write_sprite("spr_placevks", [reset_button()], (0, 0), "box", """
The button-placement screen's reset button: a red pill with a white arrow turning back.
64 x 32, the corner where a press places no button; origin 0 0 at the screen's top left.
Its box is where a release resets both buttons.""")


if __name__ == "__main__":
    main()
