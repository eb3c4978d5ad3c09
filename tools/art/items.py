#!/usr/bin/env python3
"""Draws the item sprites that the item codes name: the sixteen power-up items, the eggs of the
four ride colours, the four shoes, the 1-up, the 3-up moon, the poison mushroom, the star, the
key, the two springs, the P and E switches and the beanstalk.

Every item is one 16 x 16 cell of the level grid with its origin at the top left, like the coin
and the question block: blocks, the reserve box and the map's inventory all place an item by its
cell. The mask is the whole cell, so an item lands, walks and is picked up by its cell.

Families share their drawings: the mushrooms one cap over one stem, the flowers one head on one
stem, the eggs one shell, the shoes one boot, each in its own colours. Outlines are k; light
comes from the top left.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402

CELL = """
16 x 16, one cell of the level grid; origin 0 0 at the cell's top left, as every item. Mask box
over the whole cell, so it lands, walks and is collected by its cell."""


def check(name, rows, w=16, h=16):
    if len(rows) != h or any(len(r) != w for r in rows):
        bad = [i for i, r in enumerate(rows) if len(r) != w]
        raise artlib.ArtError(f"{name}: rows {bad or len(rows)} are not {w} wide / {h} high")
    return rows


def recolour(rows, mapping):
    return ["".join(mapping.get(ch, ch) for ch in r) for r in rows]


def write(name, frames, why, origin=(0, 0), mask="box"):
    for f in frames:
        check(name, f, len(frames[0][0]), len(frames[0]))
    artlib.write_sprite(name, frames, origin, mask, why)


# ---------------------------------------------------------------- mushrooms

# Cap in L (light), C (mid), D (dark) with spots W and their shade V; a cream stem with two eyes.
MUSHROOM = [
    "................",
    "......kkkk......",
    "....kkLLCCkk....",
    "...kLLWWCCCCk...",
    "..kLLWWWWCCCCk..",
    "..kLWWWWVCWWCk..",
    ".kLCWWWVCWWWWDk.",
    ".kCCCVVCCWWWVDk.",
    ".kWWCCCCCCVVCDk.",
    ".kWVCCCDDDCCDDk.",
    ".kkkkkkkkkkkkkk.",
    "...kssksskstk...",
    "...kssksskstk...",
    "...kssssssstk...",
    "....ktssssttk...",
    ".....kkkkkkk....",
]


def mushroom(light, mid, dark, spot="w", spot_shade="v"):
    return recolour(MUSHROOM, {"L": light, "C": mid, "D": dark, "W": spot, "V": spot_shade})


def mushrooms():
    write("spr_mushroom", [mushroom("f", "r", "R")], """
The mushroom, the big form's item: a red cap with white spots over a cream stem with eyes.""" + CELL)
    write("spr_1up", [mushroom("a", "g", "h")], """
The 1-up mushroom: the mushroom's shape with a green cap, one extra life.""" + CELL)
    write("spr_poison", [recolour(mushroom("P", "V", "D", "D", "k"),
                                  {"s": "l", "t": "m"})], """
The poison mushroom: the mushroom's shape gone bad, a purple cap with dark spots and a grey stem;
it hurts whoever takes it.""" + CELL)
    bomb = mushroom("m", "n", "k", "O", "Y")
    # A short fuse with a spark sits on top of the black cap.
    bomb = [r for r in bomb]
    bomb[0] = "........kOk....."
    bomb[1] = "......kkyk......"
    write("spr_bombshroom", [bomb], """
The bomb mushroom: a black cap with orange spots and a lit fuse on top.""" + CELL)
    bee = mushroom("y", "o", "Y", "E", "d")
    write("spr_beeshroom", [bee], """
The bee mushroom: a honey-gold cap with brown spots, like a bee's stripes.""" + CELL)
    frames = []
    for top in (["..kwwwwkkvvvvk..", "...kkkkmmkkkk..."], [".....kwwkvvk....", "......kmmk......"],
                ["..kvvvvkkwwwwk..", "...kkkkmmkkkk..."], [".....kvvkwwk....", "......kmmk......"]):
        f = mushroom("i", "j", "z")
        f[0], f[1] = top
        frames.append(f)
    write("spr_propellershroom", frames, """
The propeller mushroom: a blue cap with a white propeller on top, turning over four frames.""" + CELL)


# ---------------------------------------------------------------- flowers

# Petals L, C, D around a gold face (F, shade G) with two eyes; a green stem with two leaves.
FLOWER = [
    "................",
    ".....kkkkkk.....",
    "...kkLLLCCCkk...",
    "..kLLkkkkkkCCk..",
    ".kLLkwFFFFFkCDk.",
    ".kLkFFkFFkFFkDk.",
    ".kCkFFkFFkFFkDk.",
    ".kCkFFFFFFGGkDk.",
    "..kCDkkkkkkDDk..",
    "...kkDDDDDDkk...",
    "......kghk......",
    ".kkk..kghk..kkk.",
    "kaagk.kghk.kgahk",
    ".kaggkkghkkgagk.",
    "..kkgggghgggkk..",
    "....kkkkkkkk....",
]


def flower(light, mid, dark, face="y", face_shade="o"):
    return recolour(FLOWER, {"L": light, "C": mid, "D": dark, "F": face, "G": face_shade})


def flowers():
    write("spr_fireflower", [flower("y", "O", "R"), flower("f", "r", "R")], """
The fire flower: flame-coloured petals around a smiling face, flickering between orange and red.""" + CELL)
    write("spr_iceflower", [flower("w", "x", "z", "c", "x"), flower("c", "x", "Z", "c", "x")], """
The ice flower: frosty white and cyan petals around a pale face, flickering between frost and a deeper blue
(the reserve box shows it flickering like the fire flower).""" + CELL)
    write("spr_superflower", [flower("P", "V", "D")], """
The super flower: violet petals around a golden face.""" + CELL)
    boom = flower("i", "j", "Z")
    write("spr_boomerangflower", [boom], """
The boomerang flower: deep blue petals around a golden face.""" + CELL)


# ---------------------------------------------------------------- the leaf and the carrot

def leaf_frame(angle):
    """A pointed leaf along `angle` degrees (0 points up-right), lit on its upper side, with a vein."""
    c = Canvas(16, 16)
    a = math.radians(angle)
    ux, uy = math.cos(a), -math.sin(a)     # along the leaf
    vx, vy = -uy, ux                       # across it, toward its lower side
    cx, cy = 8.0, 8.0
    for y in range(16):
        for x in range(16):
            px, py = x + 0.5 - cx, y + 0.5 - cy
            s = px * ux + py * uy
            t = px * vx + py * vy
            half = 7.2
            if abs(s) > half:
                continue
            width = 4.2 * (1 - (s / half) ** 2) ** 0.8
            if abs(t) > width:
                continue
            if abs(t) < 0.55:
                ch = "h"
            elif t < 0:
                ch = "a" if t < -width * 0.35 or s < -2 else "g"
            else:
                ch = "g" if t < width * 0.6 else "h"
            c.set(x, y, ch)
    # The stalk leaves the lower end of the leaf.
    for d in (7.5, 8.5):
        c.set(int(cx - ux * d), int(cy - uy * d), "H")
    c.outline("k", diagonal=False)
    return c.rows()


def leaf():
    frames = [leaf_frame(45), leaf_frame(70), [r[::-1] for r in leaf_frame(70)]]
    write("spr_leaf", frames, """
The leaf: a green leaf with its vein, resting (frame 0), swinging left (1) and right (2) as it
drifts down.""" + CELL)


CARROT = [
    "................",
    "......k...k.....",
    ".....kak.kak....",
    ".....kagkagk....",
    "......kaghk.....",
    "....kkkghkkk....",
    "...koOOOOOOOk...",
    "...kooOOOOOYk...",
    "....koOkkOOYk...",
    "....kooOOOOYk...",
    ".....koOOOYk....",
    ".....koOkkYk....",
    "......kOOYk.....",
    "......kOYk......",
    ".......kk.......",
    "................",
]


def carrot():
    write("spr_carrot", [CARROT], """
The carrot: an orange root with ridges and a green top.""" + CELL)


# ---------------------------------------------------------------- suits

HAMMER = [
    "................",
    "....kkkkkkk.....",
    "...klllllmmk....",
    "..kllwllmmmnk...",
    "..klmmmmmmnnk...",
    "..knnnnnnnnnk...",
    "...kkkkebkkk....",
    ".......kebk.....",
    "........kebk....",
    ".........kebk...",
    "..........kebk..",
    "...........kedk.",
    "............kddk",
    ".............kk.",
    "................",
    "................",
]

TAIL = [
    "................",
    "...........kkk..",
    ".........kkwwvk.",
    "........kwwwwvvk",
    ".......kkEEEEkk.",
    "......kebbbbbdk.",
    ".....kebbbbbddk.",
    "....kkEEEEEEkk..",
    "...kebbbbbbddk..",
    "..kebbbbbbddk...",
    "..kkEEEEEEkk....",
    ".kebbbbbddk.....",
    ".kebbbbddk......",
    ".kebbbddk.......",
    "..kkkkkk........",
    "................",
]

FROG = [
    "................",
    "..kkkk....kkkk..",
    ".kwwwvk..kwwwvk.",
    ".kwkkwkkkkwkkwk.",
    ".kwkkvaaggwkkvk.",
    ".kkvvaaggggvvhk.",
    ".kaaagggggggghk.",
    ".kagggggggggghk.",
    ".kggkkkkkkkkghk.",
    ".kgggkrrrrkgghk.",
    "..kggkkkkkkghk..",
    "...khhhhhhhhk...",
    "..kaak....kaak..",
    ".kaggk....kgghk.",
    ".kkkkk....kkkkk.",
    "................",
]

NINJA = [
    "................",
    ".....kkkkkk.....",
    "...kknnnnnnkk...",
    "..knmmnnnnnnnk..",
    "..kmmnnnnnnnnk..",
    ".kRrrrrrrrrrrRk.",
    ".kRRRRRRRRRRRRkk",
    ".knkkkkkkkkkknkRk",
    ".knkswkkswkknk.k",
    ".knkkkkkkkkkknk.",
    ".knnnnnnnnnnnnk.",
    "..knnnnnnnnnnk..",
    "...kknnnnnnkk...",
    ".....kkkkkk.....",
    "................",
    "................",
]

SHELL = [
    "................",
    "................",
    ".....kkkkkk.....",
    "...kkiijjjjkk...",
    "..kiiwwjjjjjzk..",
    "..kiwwkjjjkjzk..",
    ".kijjjkkkkkjzZk.",
    ".kijjkjjjjjkzZk.",
    ".kjjjkjjjjjkzZk.",
    ".kjjjjkkkkkzzZk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwwwwwwwvvk.",
    "..kvvvvvvvvvlk..",
    "...kkkkkkkkkk...",
    "................",
    "................",
]

PENGUIN = [
    "................",
    ".....kkkkkk.....",
    "...kkjjjjjjkk...",
    "..kjiijjjjjjZk..",
    "..kijwwwwwwjZk..",
    ".kjjwwkwwkwwjZk.",
    ".kjjwwkwwkwwjZk.",
    ".kjjwwwooowwjZk.",
    ".kjjwwoOOOowjZk.",
    ".kjjjwwkkkwjjZk.",
    ".kjjjjwwwwjjZZk.",
    "..kjjjjjjjjZZk..",
    "..kkZZZZZZZZkk..",
    ".koOOk....kOOok.",
    ".kkkkk....kkkkk.",
    "................",
]


def suits():
    write("spr_hammersuit", [HAMMER], """
The hammer suit: a steel hammer on a wooden handle, the suit's own weapon.""" + CELL)
    write("spr_kordapsuit", [TAIL], """
The tail suit: a bushy striped tail with a white tip.""" + CELL)
    write("spr_frogsuit", [FROG], """
The frog suit: a frog's green face with big eyes, a wide mouth and its two feet.""" + CELL)
    write("spr_ninjasuit", [[r[:16] for r in NINJA]], """
The ninja suit: a dark hood with a slit for the eyes and a red headband whose ends fly out.""" + CELL)
    write("spr_blueshell", [SHELL], """
The blue shell: a blue dome with its plates and a white rim.""" + CELL)
    write("spr_penguinsuit", [PENGUIN], """
The penguin suit: a penguin's blue head and white face, an orange beak and feet.""" + CELL)


# ---------------------------------------------------------------- eggs and shoes

EGG = [
    "................",
    "......kkkk......",
    ".....kwwwvk.....",
    "....kwwSSvvk....",
    "...kwwwSTvvvk...",
    "...kwwwwvvvlk...",
    "..kwSSwwvvvvlk..",
    "..kwSTwwvvSSlk..",
    "..kwwwwvvvSTlk..",
    "..kwwvvvvvvvlk..",
    "..kwvvvSSvvllk..",
    "..kvvvvSTvvllk..",
    "...kvvvvvvllk...",
    "....kllllllk....",
    ".....kkkkkk.....",
    "................",
]

CRACK = [
    (3, 8), (4, 9), (5, 8), (6, 9), (7, 8), (8, 9), (9, 8), (10, 9), (11, 8), (12, 9),
]


def tilt(rows, dx):
    """The top half leans dx pixels: the egg rocks before it hatches."""
    return Canvas(16, 16, rows).shifted(dx, rows=range(0, 6)).rows()


def egg_frames(spot, spot_shade):
    base = recolour(EGG, {"S": spot, "T": spot_shade})
    cracked = Canvas(16, 16, base)
    for (x, y) in CRACK:
        cracked.set(x, y, "k")
    return [base, tilt(base, -1), tilt(base, 1), cracked.rows()]


def eggs():
    for name, spot, shade, what in (("spr_hatch", "g", "h", "green"), ("spr_hatch_r", "r", "R", "red"),
                                    ("spr_hatch_y", "o", "Y", "yellow"), ("spr_hatch_b", "j", "z", "blue")):
        write(name, egg_frames(spot, shade), f"""
An egg with {what} spots, the ride of that colour inside: resting, rocking left, rocking right,
cracked. The hatching plays these frames before the young ride climbs out.""" + CELL)


SHOE = [
    "................",
    "................",
    "...kkkkkkkkkk...",
    "..kwwwwwwwwvvk..",
    "..kkkkkkkkkkkk..",
    "...kLLCCCCCCDk..",
    "...kLCCCCCCCDk..",
    "..kLLCCCCCCCDDk.",
    "..kLCCCCCCCCCDDk",
    ".kLLCCCCCCCCCCDk",
    ".kLCCCCCCCCCCCDk",
    ".kCCCCCCCCCCCDDk",
    ".kCCDDDDDDDDDDDk",
    ".kkkkkkkkkkkkkkk",
    "..kmmmk...kmmmk.",
    "..kkkkk...kkkkk.",
]

SHOE_SQUAT = ["................"] * 4 + SHOE[2:5] + SHOE[7:14] + [
    ".kmmmmk...kmmmmk", ".kkkkkk...kkkkkk"]

# Pushing off: the shaft a pixel longer, the boot risen on its soles.
SHOE_STRETCH = SHOE[1:6] + [SHOE[5]] + SHOE[6:16]

# The blue shoe's wing at its heel, raised (frames 0 and 2) and beaten down (frame 1), laid over the
# boot from the top left corner given.
WING_UP = (0, 0, [
    "kk....",
    "kwk...",
    "kwwk..",
    "kvwwk.",
    "kvvwk.",
    ".kvvk.",
    "..kk..",
])
WING_DOWN = (4, 0, [
    "..kk..",
    ".kvvk.",
    "kvwwk.",
    "kwwk..",
    "kwk...",
    "kk....",
])


def with_wing(rows, wing):
    top, left, patch = wing
    out = [list(r) for r in rows]
    for i, line in enumerate(patch):
        for j, ch in enumerate(line):
            if ch != ".":
                out[top + i][left + j] = ch
    return ["".join(r) for r in out]


def shoes():
    for name, l, c, d, what in (("spr_skandipshoe", "a", "g", "h", "green"),
                                ("spr_crennetshoe", "f", "r", "R", "red"),
                                ("spr_varnekshoe", "y", "o", "Y", "yellow"),
                                ("spr_orvithshoe", "i", "j", "z", "blue")):
        colours = {"L": l, "C": c, "D": d}
        rows = [recolour(f, colours) for f in (SHOE, SHOE_SQUAT, SHOE_STRETCH)]
        wings = ""
        if what == "blue":
            rows = [with_wing(rows[0], WING_UP), with_wing(rows[1], WING_DOWN), with_wing(rows[2], WING_UP)]
            wings = " Little wings at its heel beat as it walks and flies."
        write(name, rows, f"""
The {what} shoe, a big boot with a white rim to stand in, toe to the right: standing (frame 0),
squashed on its heels (frame 1, also in the air) and pushing off, a pixel taller (frame 2); a walk
runs through all three.{wings}""" + CELL)


# ---------------------------------------------------------------- moon, star, key

MOON = [
    "................",
    "......kkkk......",
    "....kkyyyokk....",
    "...kyyyyokk.....",
    "..kyywyok.......",
    "..kywyyk........",
    ".kyyyyyk........",
    ".kyykyyk........",
    ".kyykyok........",
    ".kyyyyok........",
    ".kyoyyyok.......",
    "..kyokkoYk......",
    "..kyyooYYYkk.kk.",
    "...kooYYYYYYkYk.",
    "....kkYYYYYYYk..",
    "......kkkkkk....",
]

STAR = [
    "................",
    ".......kk.......",
    "......kLLk......",
    "......kLCk......",
    ".....kLCCCk.....",
    "kkkkkkLCCCCkkkkk",
    "kLLLLLCCCCCCCCDk",
    ".kLCCCkCCkCCCDk.",
    "..kLCCkCCkCCDk..",
    "...kCCCCCCCCk...",
    "...kCCCCCCCCk...",
    "..kCCCCDDCCCDk..",
    "..kCCDDkkDDCDk..",
    ".kCCDkk..kkDDDk.",
    ".kDDkk....kkDDk.",
    ".kkk........kkk.",
]

KEY = [
    "................",
    "................",
    "..kkkk..........",
    ".kyyyok.........",
    "kyokkYok........",
    "kyk..kYkkkkkkkk.",
    "kok..kYyyyyyyyok",
    "kYk..kYoooooooYk",
    "kYokkYOkkkkYkYkk",
    ".kYYYOk...kYkYk.",
    "..kkkk.....kkkk.",
    "................",
    "................",
    "................",
    "................",
    "................",
]


def moon_star_key():
    write("spr_3upmoon", [MOON], """
The 3-up moon: a golden crescent with a sleepy eye and a smile, three extra lives.""" + CELL)
    shades = [("y", "o", "Y"), ("w", "y", "o"), ("o", "O", "Y"), ("w", "y", "o")]
    write("spr_star", [recolour(STAR, {"L": l, "C": c, "D": d}) for (l, c, d) in shades], """
The star: a bouncing five-pointed star with eyes, its gold flashing over four frames.""" + CELL)
    write("spr_key", [KEY, [r[::-1] for r in KEY]], """
The key: a golden key, held facing right (frame 0) or left (frame 1).""" + CELL)


# ---------------------------------------------------------------- springs and switches

def spring_frame(top, plate, coil):
    """A spring whose top plate sits at row `top` (1 extended .. 7 pressed flat)."""
    pl, pc, pd = plate
    cl, cc, cd = coil
    c = Canvas(16, 16)
    # Bottom plate.
    c.rect(1, 13, 14, 2, pc)
    c.rect(1, 13, 14, 1, pl)
    c.set(14, 14, pd)
    c.rect(2, 15, 12, 1, pd)
    # Coil from under the top plate to the bottom plate.
    start, end = top + 3, 12
    for i, y in enumerate(range(start, end + 1)):
        if i % 2 == 0:
            c.rect(4, y, 8, 1, cc)
            c.set(4, y, cl)
            c.set(11, y, cd)
        else:
            c.rect(5, y, 6, 1, cd)
    c.rect(1, top, 14, 3, pc)
    c.rect(1, top, 14, 1, pl)
    c.rect(1, top, 1, 3, pl)
    c.rect(2, top + 2, 13, 1, pd)
    c.set(2, top, "w")
    c.outline("k", diagonal=True)
    return c.rows()


def springs():
    red, grey = ("f", "r", "R"), ("l", "m", "n")
    write("spr_spring", [spring_frame(1, red, grey), spring_frame(7, red, grey), spring_frame(4, red, grey)], """
The spring: red plates on a steel coil, at rest (frame 0), pressed flat (1) and springing back (2);
a bounce plays the frames once and it stops at rest.""" + CELL)
    green, gold = ("a", "g", "h"), ("y", "o", "Y")
    write("spr_spring_super", [spring_frame(1, green, gold), spring_frame(7, green, gold),
                               spring_frame(4, green, gold)], """
The super spring: green plates on a gold coil, throwing higher than the spring; the same three
frames.""" + CELL)


LETTER_P = ["###.", "#..#", "###.", "#...", "#..."]
LETTER_E = ["####", "#...", "###.", "#...", "####"]


def switch_frame(body, letter, pressed):
    bl, bc, bd = body
    c = Canvas(16, 16)
    top = 9 if pressed else 2
    c.rect(2, top, 12, 13 - top, bc)
    c.rect(2, top, 12, 1, bl)
    c.rect(2, top, 1, 13 - top, bl)
    c.rect(13, top + 1, 1, 12 - top, bd)
    c.rect(3, 12, 11, 1, bd)
    c.set(3, top + 1, "w")
    # The base plate it stands on.
    c.rect(0, 13, 16, 2, "m")
    c.rect(0, 13, 16, 1, "l")
    c.rect(1, 14, 15, 1, "n")
    if not pressed:
        for y, r in enumerate(letter):
            for x, ch in enumerate(r):
                if ch == "#":
                    c.set(6 + x + 1, 5 + y + 1, bd)
        for y, r in enumerate(letter):
            for x, ch in enumerate(r):
                if ch == "#":
                    c.set(6 + x, 5 + y, "w")
    else:
        for x in range(5, 11):
            c.set(x, 10, "w" if x % 2 else bl)
    c.outline("k", diagonal=True)
    return c.rows()


def switches():
    write("spr_pswitch", [switch_frame(("i", "j", "z"), LETTER_P, False)], """
The P switch: a blue button marked P on a steel base, waiting to be stepped on.""" + CELL)
    write("spr_eswitch", [switch_frame(("f", "r", "R"), LETTER_E, False),
                          switch_frame(("f", "r", "R"), LETTER_E, True)], """
The E switch: a red button marked E, up (frame 0) and pressed down (frame 1); it comes back up
and can be pressed again.""" + CELL)


BEANSTALK = [
    "................",
    "......kkk.......",
    ".....kaagk......",
    "....kagkkgk.....",
    "....kgk.kgk.....",
    ".....k.kagk.....",
    "...kkk.kghk.....",
    "..kaagkkghk.....",
    ".kaggghkghkkk...",
    ".kkhhhkgghkagk..",
    "..kkkkkghkagghk.",
    "......kghkggghk.",
    "......kghkkhhk..",
    ".....kaghk.kk...",
    ".....kgghk......",
    ".....kghk.......",
]


def beanstalk():
    write("spr_beanstalk", [BEANSTALK], """
The beanstalk's sprout: a green vine with two leaves and a curl at its tip, as it rises out of a
block.""" + CELL)


if __name__ == "__main__":
    mushrooms()
    flowers()
    leaf()
    carrot()
    suits()
    eggs()
    shoes()
    moon_star_key()
    springs()
    switches()
    beanstalk()
