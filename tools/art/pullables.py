#!/usr/bin/env python3
"""Draws the things that grow in the ground for the player to pull, and what the pull gives: the
sprouts of the small and the large vegetable, and the two vegetables carried overhead.

A sprout is the leaves of what lies buried, at the bottom of its cell so they rise out of the ground
top under it; the leaves sway (a three-frame cycle, played at 0.15). The vegetables are pale turnips
with a purple shoulder under the same leaves. Outlines are k; light comes from the top left.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from items import write  # noqa: E402

SPROUT_WHY = """
16 x 16, one cell of the level grid; origin 0 0 at the cell's top left, placed on the cell above the
ground so the leaves rise from the ground's top. Mask box over the whole cell, so a player standing
on the ground over it finds it under his feet."""

# The small sprout: two leaves, swaying left, upright, right.
SMALL_SPROUT = [
    [
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "....kkk.........",
        "...kaagk...kk...",
        "...kaggk..kagk..",
        "....kgghkkagk...",
        ".....khhkgghk...",
        "......khhhhk....",
        "......khhHk.....",
        ".......kHk......",
        ".......kHk......",
    ],
    [
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        ".....kkk........",
        "....kaagk..kk...",
        "....kaggk.kagk..",
        ".....kgghkagk...",
        "......khhgghk...",
        "......khhhhk....",
        "......khhHk.....",
        ".......kHk......",
        ".......kHk......",
    ],
    [
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "......kkk.......",
        ".....kaagk..kk..",
        ".....kaggk.kagk.",
        "......kgghkagk..",
        "......kkhhgghk..",
        "......khhhhhk...",
        "......khhHk.....",
        ".......kHk......",
        ".......kHk......",
    ],
]

# The large sprout: a tall tuft of three leaves over a wide purple shoulder showing at the ground.
LARGE_SPROUT = [
    [
        "................",
        "................",
        "....kk....kk....",
        "...kaak..kagk...",
        "...kaggk.kagk...",
        "....kagk.kaggk..",
        "..kk.kghkkghk...",
        ".kaak.kghghk.kk.",
        ".kaggkkhghhkkagk",
        "..kgghkhhhhkaggk",
        "...khhhhhhhhghk.",
        "....khhhhhhhhk..",
        "...kkkhhHHhkkk..",
        "..kPPPkkkkkVVVk.",
        ".kPPPPPPVVVVVVVk",
        ".kPPPVVVVVVVVDDk",
    ],
    [
        "................",
        "................",
        ".....kk...kk....",
        "....kaak.kagk...",
        "....kaggkkagk...",
        ".....kagkkaggk..",
        "..kk..kghkghk...",
        ".kaak.kghghk..kk",
        ".kaggkkhghhk.kagk",
        "..kgghkhhhhkkaggk",
        "...khhhhhhhhhghk",
        "....khhhhhhhhhk.",
        "...kkkhhHHhkkk..",
        "..kPPPkkkkkVVVk.",
        ".kPPPPPPVVVVVVVk",
        ".kPPPVVVVVVVVDDk",
    ],
    [
        "................",
        "................",
        "...kk....kk.....",
        "..kaak..kagk....",
        "..kaggk.kagk....",
        "...kagk.kaggk...",
        "..kk.kghkkghk...",
        ".kaak.kghghk.kk.",
        ".kaggkkhghhkkagk",
        "..kgghkhhhhkaggk",
        "...khhhhhhhhghk.",
        "....khhhhhhhhk..",
        "...kkkhhHHhkkk..",
        "..kPPPkkkkkVVVk.",
        ".kPPPPPPVVVVVVVk",
        ".kPPPVVVVVVVVDDk",
    ],
]

CARRIED_WHY = """
{w} x {h}; origin 0 0 at the top left. Carried overhead, centred on the player with its bottom 11
pixels under his y; thrown, it falls through the floors. Mask box over the whole picture, so it
knocks out what it falls onto."""

SMALL_VEGETABLE = [
    "......kk.kk.....",
    ".....kagkagk....",
    ".....kaghgk.....",
    "......kghk......",
    "....kkkhhkkk....",
    "...kPPPVVVVVk...",
    "..kPPVVVVVVVDk..",
    "..kwvvVVVVDDlk..",
    ".kwwwvvvvvvvllk.",
    ".kwwvvvvvvvvllk.",
    ".kwvvvvvvvvlllk.",
    "..kvvvvvvvlllk..",
    "..kvvvvvvllllk..",
    "...kvvvlllllk...",
    "....kklllmkk....",
    "......kmmk......",
]

LARGE_VEGETABLE = [
    "....kk....kk....",
    "...kaak..kagk...",
    "...kaggk.kagk...",
    "....kagkkaggk...",
    ".kk..kghkghk.kk.",
    "kaak.kghghk.kagk",
    "kaggkkhghhkkaggk",
    ".kgghkhhhhkagghk",
    "..khhhhhhhhhhhk.",
    "..kkkPPVVVVVkkk.",
    ".kPPPPVVVVVVVVk.",
    "kPPPVVVVVVVVVVDk",
    "kwwvvVVVVVVVDDlk",
    "kwwwvvvvvvvvvllk",
    "kwwvvvvvvvvvvllk",
    "kwvvvvvvvvvvlllk",
    "kwvvvvvvvvvvlllk",
    ".kvvvvvvvvvlllk.",
    ".kvvvvvvvvllllk.",
    "..kvvvvvvlllmk..",
    "...kvvvllllmk...",
    "....kklllmkk....",
    "......kmmk......",
    ".......kk.......",
]


def main():
    write("spr_veggie_small", SMALL_SPROUT, "The small vegetable's sprout: two leaves." + SPROUT_WHY,
          mask="box 0 0 15 15")
    write("spr_veggie_large", [[r[:16] for r in f] for f in LARGE_SPROUT],
          "The large vegetable's sprout: a tall tuft over its purple shoulder." + SPROUT_WHY, mask="box 0 0 15 15")
    write("spr_vegetable_small", [SMALL_VEGETABLE], "The small vegetable, pulled." + CARRIED_WHY.format(w=16, h=16))
    write("spr_vegetable_large", [LARGE_VEGETABLE], "The large vegetable, pulled." + CARRIED_WHY.format(w=16, h=24))


if __name__ == "__main__":
    main()
