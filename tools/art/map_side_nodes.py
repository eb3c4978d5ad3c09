#!/usr/bin/env python3
"""Draws the world map's side nodes and what roams the map: the four map enemies (the hammer,
fire, boomerang and sledge throwers, walking with their weapon raised), the map card, the
roulette's wheel, the four switch palaces up and pressed, the rubble puff of a palace being
pressed, and the map's market button beside its sound button.

Light comes from the top left; every figure is outlined in k. Map pictures are 16 x 16 cells
placed by their top left, like the other map nodes.

    tools/art/map_side_nodes.py   writes the sprites named above
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from buttons import plate  # noqa: E402

CELL = """A map picture: one 16 x 16 cell, placed by its top left (origin 0 0), so the cell's middle
(x + 8, y + 8) is the point the map player tests for nodes. Mask: the whole cell."""
MASK = "box 0 0 15 15"

# ---------------------------------------------------------------------------------------------
# Map enemies: a shelled thrower seen from the side, facing right, its weapon held up over its
# head. Shell colours light/mid/dark by kind; the weapon is drawn by its own little function.

KINDS = {
    "spr_mapkesp": (("a", "g", "h"), "hammer", "the hammer thrower (type 0)"),
    "spr_mapfkesp": (("f", "r", "R"), "fire", "the fire thrower (type 1)"),
    "spr_mapbkesp": (("x", "z", "Z"), "boomerang", "the boomerang thrower (type 2)"),
    "spr_mapskesp": (("e", "b", "d"), "sledge", "the sledge thrower (type 3)"),
}


def weapon(c, kind, lift):
    top = 1 - lift
    if kind == "hammer":
        c.rect(12, top + 2, 1, 4, "b")
        c.rect(10, top, 5, 2, "l")
        c.rect(10, top, 5, 1, "v")
        c.set(14, top + 1, "m")
    elif kind == "sledge":
        c.rect(12, top + 2, 1, 4, "d")
        c.rect(9, top - 1, 7, 3, "m")
        c.rect(9, top - 1, 7, 1, "l")
        c.rect(15, top, 1, 2, "n")
    elif kind == "fire":
        c.disc(12.5, top + 2, 2.2, 2.2, light="y", mid="o", dark="O")
        c.set(12, top, "y")
    else:   # a boomerang, bent like a wide V
        for i in range(4):
            c.set(10 + i, top + 2 - i // 2, "v" if i < 2 else "l")
            c.set(13 + i // 2, top + 1 + i, "l" if i < 2 else "m")


def thrower(shell, kind, step):
    light, mid, dark = shell
    c = Canvas(16, 16)
    weapon(c, kind, 1 if step in (1, 3) else 0)
    # The shell, lit from the top left, with its pale rim along the bottom.
    c.disc(6.5, 10, 5, 4, light=light, mid=mid, dark=dark)
    c.rect(3, 13, 7, 1, "y")
    # The head under its helmet, the arm up to the weapon.
    c.disc(11, 7, 3, 3, light="y", mid="o", dark="Y")
    c.rect(9, 4, 5, 2, mid)
    c.rect(9, 4, 3, 1, light)
    c.set(12, 7, "w")
    c.set(13, 7, "k")
    c.rect(12, 6, 1, 1, "o")
    c.set(12, 5 if step in (1, 3) else 6, "o")
    # Feet: a stride on steps 1 and 3, standing on 0 and 2.
    feet = {0: (4, 9), 1: (3, 10), 2: (4, 9), 3: (5, 8)}[step]
    for fx in feet:
        c.rect(fx, 14, 2, 1, "Y")
    return c.outline("k", diagonal=False).rows()


def map_enemies():
    for name, (shell, kind, what) in KINDS.items():
        frames = [thrower(shell, kind, s) for s in range(4)]
        artlib.write_sprite(name, frames, (0, 0), MASK, f"""
A map enemy, {what}: a shelled thrower walking with its weapon raised, four frames (two
strides). Drawn facing right; the map mirrors it round x + 8 when it walks left. {CELL}""")


# ---------------------------------------------------------------------------------------------
# The map card: a playing card standing on the path, a glint running across its face.

def card(frame):
    c = Canvas(16, 16)
    c.rect(3, 1, 10, 14, "w")
    c.rect(3, 1, 1, 14, "v")
    c.rect(12, 1, 1, 14, "l")
    c.rect(3, 14, 10, 1, "l")
    c.rect(5, 3, 6, 10, "z")
    c.rect(5, 3, 6, 1, "x")
    c.rect(10, 3, 1, 10, "Z")
    # A gold star in the middle of the card's back.
    for (x, y) in [(8, 5), (7, 6), (8, 6), (9, 6), (6, 7), (7, 7), (8, 7), (9, 7), (10, 7), (7, 8), (9, 8),
                   (7, 9), (9, 9)]:
        c.set(x - 0, y, "o")
    c.set(8, 6, "y")
    g = c.outline("k", diagonal=False)
    # The glint: a pale stripe that crosses the card on frames 1..3.
    if frame:
        gx = 2 + frame * 3
        for i in range(4):
            if g.get(gx + i, 10 - i * 2) not in ".k":
                g.set(gx + i, 10 - i * 2, "c")
            if g.get(gx + i, 11 - i * 2) not in ".k":
                g.set(gx + i, 11 - i * 2, "c")
    return g.rows()


def map_card():
    artlib.write_sprite("spr_mapcard", [card(f) for f in range(4)], (0, 0), MASK, f"""
The map card that leads to the card-pair game: a card standing on the path, its blue back
starred in gold, a glint running across it (four frames). {CELL}""")


# ---------------------------------------------------------------------------------------------
# The roulette's node: a wheel of four colours on a stand, turning a quarter every frame.

def wheel(frame):
    c = Canvas(16, 16)
    c.rect(7, 12, 2, 3, "m")
    c.rect(4, 14, 8, 1, "n")
    colours = ["r", "o", "z", "g"]
    for y in range(16):
        for x in range(16):
            dx, dy = x + 0.5 - 8, y + 0.5 - 7
            if dx * dx + dy * dy > 6.2 * 6.2:
                continue
            a = (math.degrees(math.atan2(-dy, dx)) + 360 + frame * 22.5) % 360
            ch = colours[int(a // 90) % 4]
            if dx * dx + dy * dy > 5.2 * 5.2:
                ch = "v" if dx + dy < 0 else "l"
            c.set(x, y, ch)
    c.disc(8, 7, 1.6, 1.6, light="y", mid="y", dark="Y")
    g = c.outline("k", diagonal=False)
    g.set(8, 0, "O")   # the pointer at the top
    return g.rows()


def roulette_node():
    artlib.write_sprite("spr_roulettelevel", [wheel(f) for f in range(4)], (0, 0), MASK, f"""
The roulette's node ("mini game"): a wheel of four colours on its stand, turning (four frames
of a sixteenth turn each, so it spins smoothly at the map's 0.15). {CELL}""")


# ---------------------------------------------------------------------------------------------
# Switch palaces: a stone shrine with a big coloured button on top; pressed, the button lies
# flat in the roof and the door is shut.

PALACES = {
    "red": ("f", "r", "R"),
    "blue": ("x", "z", "Z"),
    "yellow": ("y", "o", "Y"),
    "green": ("a", "g", "h"),
}


def palace(colours, pressed):
    light, mid, dark = colours
    c = Canvas(16, 16)
    c.rect(2, 8, 12, 7, "l")
    c.rect(2, 8, 12, 1, "v")
    c.rect(2, 8, 1, 7, "v")
    c.rect(13, 8, 1, 7, "m")
    c.rect(2, 14, 12, 1, "m")
    for x in (4, 11):   # pillars
        c.rect(x, 9, 1, 5, "m")
    c.rect(6, 10, 4, 5, "k" if not pressed else "n")
    c.rect(1, 7, 14, 1, mid)
    c.rect(1, 7, 7, 1, light)
    if pressed:
        c.rect(4, 5, 8, 2, dark)
        c.rect(4, 5, 4, 1, mid)
    else:
        c.disc(8, 4.5, 4.5, 3.2, light=light, mid=mid, dark=dark)
        c.rect(3, 6, 10, 1, dark)
        c.set(6, 3, "w")
    return c.outline("k", diagonal=False).rows()


def palaces():
    for colour, shades in PALACES.items():
        artlib.write_sprite(f"spr_palace_{colour}", [palace(shades, False), palace(shades, True)], (0, 0), MASK, f"""
The {colour} switch palace on the map: frame 0 its big {colour} button up, frame 1 pressed flat into
the roof (the frame the node shows once its palace was visited). {CELL}""")


# ---------------------------------------------------------------------------------------------
# The rubble puff of a palace being pressed: a grey cloud bursting with stone chips.

def rubble(frame):
    c = Canvas(16, 16)
    r = 3 + frame * 1.4
    spots = [(8, 9), (5, 7), (11, 7), (6, 11), (10, 11)]
    for i, (x, y) in enumerate(spots):
        if frame >= 4 and i % 2 == 0:
            continue
        rr = max(1.5, r - i * 0.6) * (0.7 if frame >= 4 else 1)
        spread = frame * 0.6
        c.disc(8 + (x - 8) * (1 + spread), 8 + (y - 8) * (1 + spread), rr * 0.6, rr * 0.55,
               light="v", mid="l", dark="m", only_empty=True)
    for i in range(frame + 1):
        a = i * 1.9 + frame
        cx = int(8 + math.cos(a) * (2 + frame * 1.5))
        cy = int(8 - abs(math.sin(a)) * (2 + frame * 1.2))
        c.set(cx, cy, "d")
    return c.outline("k", diagonal=False).rows()


def castle_smoke():
    artlib.write_sprite("spr_castlesmoke", [rubble(f) for f in range(6)], (0, 0), "box", """
The puff of a switch palace being pressed: a grey cloud bursting out with brown stone chips,
six frames played once. 16 x 16 with origin 0 0, made over the palace's cell. Mask box: it
never collides.""")


# ---------------------------------------------------------------------------------------------
# The market button: a gold coin purse on the corner buttons' dark plate.

def market_button():
    c = plate()
    c.disc(8, 9.5, 4.5, 3.6, light="y", mid="o", dark="Y")
    c.rect(6, 4, 4, 2, "o")
    c.rect(6, 4, 2, 1, "y")
    c.rect(6, 6, 4, 1, "k")
    c.set(7, 9, "Y")
    c.set(8, 8, "Y")
    c.set(8, 10, "Y")
    c.set(9, 11, "Y")
    c.outline("k")
    return c.rows()


def market():
    artlib.write_sprite("spr_vmarket", [market_button()], (0, 0), "box", """
The map's market button, left of the sound button: a coin purse on the corner buttons' plate.
16 x 16, origin 0 0, drawn 2 units inside its 20 x 20 touch key (key M).""")


def main():
    map_enemies()
    map_card()
    roulette_node()
    palaces()
    castle_smoke()
    market()


if __name__ == "__main__":
    main()
