#!/usr/bin/env python3
"""Draws the breakable and the other bumpable blocks: the message block so far.

Each block face is the question block's bevelled panel (blocks.panel) in its own material, light
from the top left: the message block in the purples (P light, V mid, D dark) with a white speech
balloon.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from blocks import panel  # noqa: E402

BALLOON = [
    ".kkkkkkkk.",
    "kwwwwwwwvk",
    "kwwwwwwvlk",
    "kwDwwDwDlk",
    "kwwwwwwvlk",
    "kvvvvvvllk",
    ".kklkkkkk.",
    "...kk.....",
    "....k.....",
]


def message_block():
    c = Canvas(16, 16)
    panel(c, 0, 0, 16, 16, "P", "V", "D")
    c.stamp(BALLOON, 3, 3)
    artlib.write_sprite("spr_messageblock", [c.rows()], (0, 0), "box", """
The message block: a purple block with a speech balloon, so the player knows there is something to
read inside. 16 x 16, one cell of the level grid; origin 0 0 at the cell's top left like every
bumpable block. Mask box over the whole cell: its wall is a separate one-cell solid.""")


def main():
    message_block()


if __name__ == "__main__":
    main()
