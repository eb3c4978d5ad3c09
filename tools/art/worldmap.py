#!/usr/bin/env python3
"""Draws the world map: the map player in all seventeen forms facing four ways, the dinosaur's
map form in its four colours, every node (level panels and their numbers, the tower, the castle,
the ship, the start, the prize house, the pipe, the lock and the blockers), the map's markers,
its HUD (the big-coin count and the info box), the land and path tilesets and the three pictures
of the glittering sea the map cycles through.

Light comes from the top left; every figure is outlined in k. Map pictures are 16 x 16 cells
placed by their top left, so a node's middle is the point (x + 8, y + 8) the map player tests.

    tools/art/worldmap.py        writes assets/sprites/spr_map*.sprite and the rest, and the
                                 backgrounds bg_mapland, bg_mapsand, bg_mappath, bg_mapsea1..3
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from player import COLOURS, FORMS  # noqa: E402

CELL = """A map picture: one 16 x 16 cell, placed by its top left (origin 0 0), so the cell's middle
(x + 8, y + 8) is the point the map player tests for nodes and markers. Mask: the whole cell."""
MASK = "box 0 0 15 15"

# ---------------------------------------------------------------------------------------------
# The map player: a round little figure seen from above and in front. Role letters:
#   1 2 3 hair light/mid/dark, 4 5 6 band, 7 8 9 skin, A B C tunic, D E F trousers, G H I boots,
#   k outline, w eye white.

FRONT = [
    "................",
    ".....kkkkkk.....",
    "....k445555k....",
    "...k45555566k...",
    "...k12222223k...",
    "...k27777893k...",
    "...k7wk77kw9k...",
    "...k7777789k....",
    "....kk8889kk....",
    "...kAABBBBCk....",
    "..k7kABBBBCk7k..",
    "..k8kBBBBBCk9k..",
    "...kkDEEEEFkk...",
]
BACK = [
    "................",
    ".....kkkkkk.....",
    "....k445555k....",
    "...k45555566k...",
    "...k12222223k...",
    "...k12222233k...",
    "...k12222233k...",
    "...k22222333k...",
    "....kk2233kk....",
    "...kAABBBBCk....",
    "..k7kABBBBCk9k..",
    "..k8kBBBBBCk9k..",
    "...kkDEEEEFkk...",
]
SIDE = [
    "................",
    "....kkkkkk......",
    "...k4455555k....",
    "..k12255555666k.",
    "..k1222227kkkk..",
    "..k122277779k...",
    "..k12277wk79k...",
    "...k2277778k....",
    "....kk8889k.....",
    "....kAABBCk.....",
    "....kABBBk7k....",
    "....kBBBCk8k....",
    "....kkDEEFkk....",
]
# Legs, rows 13..15: standing, and two strides.
LEGS_FRONT = {
    "stand": ["....kDDkFFk.....", "....kGHkHIk.....", "....kkkkkkk....."],
    "a":     ["....kDDkkFk.....", "....kGHk.kk.....", "....kkkk........"],
    "b":     ["....kkDkFFk.....", ".....kkkHIk.....", ".......kkkk....."],
}
LEGS_SIDE = {
    "stand": [".....kDDFk......", ".....kGHIk......", ".....kkkkk......"],
    "a":     ["....kDDkFFk.....", "...kGHk.kHIk....", "...kkkk.kkkk...."],
    "b":     [".....kDFFk......", "....kGHHIk......", "....kkkkkk......"],
}


def dress(rows, colours):
    """Role letters to palette letters for one form."""
    roles = {}
    for i, material in enumerate(("hair", "band", "skin", "tunic", "trousers", "boots")):
        light, mid, dark = colours[material]
        base = "123456789ABCDEFGHI"[i * 3:i * 3 + 3]
        roles[base[0]], roles[base[1]], roles[base[2]] = light, mid, dark
    roles["k"], roles["w"], roles["."] = "k", "w", "."
    return ["".join(roles[ch] for ch in r) for r in rows]


def figure(top, legs, stride, bob):
    rows = top + legs[stride]
    if bob:   # a stride lifts the body a pixel
        rows = rows[1:] + ["." * 16]
    return rows


def mirror(rows):
    return [r[::-1] for r in rows]


def map_player():
    for form in FORMS:
        c = COLOURS[form]
        # Frames: stride, standing (the one shown at rest), the other stride, standing.
        looks = {
            "d": [figure(FRONT, LEGS_FRONT, s, b) for s, b in (("a", True), ("stand", False), ("b", True), ("stand", False))],
            "u": [figure(BACK, LEGS_FRONT, s, b) for s, b in (("a", True), ("stand", False), ("b", True), ("stand", False))],
            "r": [figure(SIDE, LEGS_SIDE, s, b) for s, b in (("a", True), ("stand", False), ("b", True), ("stand", False))],
        }
        looks["l"] = [mirror(f) for f in looks["r"]]
        for facing, frames in looks.items():
            artlib.write_sprite(f"spr_mappimo_{form}_{facing}", [dress(f, c) for f in frames], (0, 0), MASK, f"""
The map player in the {form} form, facing {dict(d='down', u='up', r='right', l='left')[facing]}: frame 1
standing, frames 0 and 2 the strides of a step, 3 standing again. {CELL}""")


def map_event():
    c = COLOURS["small"]
    cheer = [
        "..k..........k..",
        ".k7k.kkkkkk.k7k.",
        ".k8kk445555kk9k.",
        "..kk45555566kk..",
        "...k12222223k...",
        "...k27777893k...",
        "...k7kk77kk9k...",
        "...k777kk789k...",
        "....kk8889kk....",
        "...kAABBBBCk....",
        "...kABBBBBCk....",
        "...kBBBBBBCk....",
        "...kkDEEEEFkk...",
    ] + LEGS_FRONT["stand"]
    artlib.write_sprite("spr_mapevent", [dress(cheer, c)], (0, 0), MASK, f"""
The map player busy (a level's result coming in, a menu open): arms up, eyes shut in a grin.
{CELL}""")


# ---------------------------------------------------------------------------------------------
# The dinosaur's map form: a round green rider's mount, outlined, with a pale belly.

RIDE_SIDE = [
    "................",
    "........kkkk....",
    ".......k1122k...",
    "......k112wkk...",
    "......k1122222k.",
    "......k122kkkk..",
    "..kk.k1223k.....",
    ".k12kk12233k....",
    ".k1222222233k...",
    "..k22455552k....",
    "..k2245555k.....",
    "...k224553k.....",
    "....kk2k2k......",
    "....k3kk3k......",
    "....kkk.kkk.....",
    "................",
]
RIDE_FRONT = [
    "................",
    ".....kkkkkk.....",
    "....k111122k....",
    "...k12wk2wk3k...",
    "...k12222223k...",
    "...k22kkkk23k...",
    "....kk2222kk....",
    "...k12455523k...",
    "..k122455522k...",
    "..k22455552k2k..",
    "...k2455553kk...",
    "....k24553k.....",
    "....kk2kk2k.....",
    "....k3k.k3k.....",
    "....kkk.kkk.....",
    "................",
]
RIDE_BACK = [
    "................",
    ".....kkkkkk.....",
    "....k111122k....",
    "...k11222223k...",
    "...k12222223k...",
    "...k12222233k...",
    "....kk2223kk....",
    "...k12222233k...",
    "..k1222222233k..",
    "..k2222222333k..",
    "...k222222333k..",
    "....k22223kk2k..",
    "....kk2kk2k.kk..",
    "....k3k.k3k.....",
    "....kkk.kkk.....",
    "................",
]
RIDES = {"plain": "agh", "red": "frR", "yellow": "yoY", "blue": "xzZ"}


def ride_frames(rows):
    up = rows[1:] + ["." * 16]
    return [up, rows, up, rows]


def map_ride():
    for colour, (light, mid, dark) in RIDES.items():
        roles = {"1": light, "2": mid, "3": dark, "4": "v", "5": "w", "k": "k", "w": "w", ".": "."}
        looks = {"r": ride_frames(RIDE_SIDE), "d": ride_frames(RIDE_FRONT), "u": ride_frames(RIDE_BACK)}
        looks["l"] = [mirror(f) for f in looks["r"]]
        for facing, frames in looks.items():
            art = [["".join(roles[ch] for ch in r) for r in f] for f in frames]
            artlib.write_sprite(f"spr_maptibbo_{colour}_{facing}", art, (0, 0), MASK, f"""
The dinosaur's map form, {colour}, facing {dict(d='down', u='up', r='right', l='left')[facing]}: frame 1
standing, frames 0 and 2 a hop of its walk. Drawn 8 pixels left of the map player's position,
beside its rider. {CELL}""")


# ---------------------------------------------------------------------------------------------
# Nodes.

def panel_face(fill, light, dark, glint=None):
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 14, fill)
    c.rect(1, 1, 14, 1, light)
    c.rect(1, 1, 1, 14, light)
    c.rect(1, 14, 14, 1, dark)
    c.rect(14, 1, 1, 14, dark)
    for (x, y) in ((1, 1), (14, 1), (1, 14), (14, 14)):
        c.set(x, y, ".")
    g = c.outline("k", diagonal=False)
    if glint is not None:
        for i in range(3):
            x, y = glint - i, 2 + i
            if 2 <= x <= 13:
                g.set(x, y, "w")
    return g


def level_panels():
    frames = []
    for glint in (-4, 4, 8, 12, 16, 20):
        c = panel_face("o", "y", "Y", glint)
        c.rect(4, 4, 8, 8, "Y")   # the well the number sits in
        c.rect(4, 4, 8, 1, "O")
        frames.append(c.rows())
    artlib.write_sprite("spr_levelpanel", frames, (0, 0), MASK, f"""
A level panel not beaten yet: a gold tile with a well for its number (spr_levelnumbers at
x + 5, y + 5), a glint sweeping across it. {CELL}""")
    beaten = []
    for wave in range(4):
        c = panel_face("g", "a", "h")
        c.rect(4, 4, 8, 8, "h")
        # A little flag on the panel's corner, waving.
        c.rect(11, 1, 1, 6, "n")
        for y in range(3):
            for x in range(3):
                c.set(12 + x, 1 + y + (1 if (x + wave) % 4 == 3 else 0), "r" if y < 2 else "R")
        beaten.append(c.rows())
    artlib.write_sprite("spr_levelbeaten", beaten, (0, 0), MASK, f"""
A beaten level panel: turned green, a red flag waving on its corner. {CELL}""")
    flips = []
    for k, (w, fill, light, dark) in enumerate(((14, "o", "y", "Y"), (10, "o", "y", "Y"), (6, "y", "w", "o"),
                                                (2, "w", "w", "v"), (6, "a", "w", "g"), (10, "g", "a", "h"),
                                                (14, "g", "a", "h"))):
        c = Canvas(16, 16)
        x0 = 8 - w // 2
        c.rect(x0, 1, w, 14, fill)
        c.rect(x0, 1, w, 1, light)
        c.rect(x0, 14, w, 1, dark)
        g = c.outline("k", diagonal=False)
        if k == 3:
            for (sx, sy) in ((2, 3), (13, 4), (3, 12), (12, 11)):
                g.set(sx, sy, "y")
        flips.append(g.rows())
    artlib.write_sprite("spr_levelbeat", flips, (0, 0), MASK, f"""
A level panel turning over when it is beaten: gold spins edge-on with a sparkle and comes
round green; seven frames, played once. {CELL}""")
    digits = {
        1: ["..kk..", ".kwk..", "..wk..", "..wk..", "..wk..", ".kwwk."],
        2: [".kwwk.", "k...wk", "...wk.", "..wk..", ".wk...", "kwwwwk"],
        3: ["kwwwk.", "....wk", "..wwk.", "....wk", "....wk", "kwwwk."],
        4: ["...wk.", "..wwk.", ".w.wk.", "kwwwwk", "...wk.", "...wk."],
        5: ["kwwwwk", "kw....", "kwwwk.", "....wk", "....wk", "kwwwk."],
        6: [".kwwk.", "kw....", "kwwwk.", "kw..wk", "kw..wk", ".kwwk."],
        7: ["kwwwwk", "....wk", "...wk.", "..wk..", "..wk..", "..wk.."],
        8: [".kwwk.", "kw..wk", ".kwwk.", "kw..wk", "kw..wk", ".kwwk."],
        9: [".kwwk.", "kw..wk", "kw..wk", ".kwwwk", "....wk", ".kwwk."],
    }
    artlib.write_sprite("spr_levelnumbers", [digits[n] for n in range(1, 10)], (0, 0), "box", """
The numbers of the level panels, 1 to 9 (frame n - 1 shows n), drawn in the panel's well at
x + 5, y + 5: white with a dark edge. 6 x 6, origin 0 0; never collides.""")


def tower_frames(roof, roof_light, roof_dark, wall, wall_light, wall_dark, ruined=False):
    frames = []
    for wave in range(4):
        c = Canvas(16, 16)
        if ruined:
            c.rect(4, 8, 8, 7, wall)
            for x in (4, 6, 9, 11):
                c.rect(x, 6 + (x % 3), 1, 2, wall)
            c.rect(4, 8, 1, 7, wall_light)
            c.rect(11, 8, 1, 7, wall_dark)
            c.rect(7, 11, 2, 4, "k")
            g = c.outline("k", diagonal=False)
            for i in range(3):
                g.set(6 + ((wave + i) % 4), 4 - i, "l" if i else "m")
            frames.append(g.rows())
            continue
        c.rect(4, 6, 8, 9, wall)
        c.rect(4, 6, 1, 9, wall_light)
        c.rect(11, 6, 1, 9, wall_dark)
        for x in (4, 7, 10):   # battlements
            c.rect(x, 5, 2, 1, wall)
        c.rect(7, 11, 2, 4, "k")
        c.set(6, 8, "k")
        c.set(9, 8, "k")
        g = c.outline("k", diagonal=False)
        # Roof and pennant.
        for y in range(4):
            for x in range(6 - y, 10 + y):
                g.set(x, 1 + y, roof_light if x < 8 else roof if x < 9 + y else roof_dark)
        g.set(8, 0, "n")
        g.set(9, 0, "y" if wave % 2 else "o")
        frames.append(g.rows())
    return frames


def towers():
    artlib.write_sprite("spr_maptower", tower_frames("r", "f", "R", "l", "v", "m"), (0, 0), MASK, f"""
The tower on the map: grey stone, a red roof, its pennant flickering. {CELL}""")
    artlib.write_sprite("spr_maptowerbeaten", tower_frames("r", "f", "R", "m", "l", "n", ruined=True), (0, 0), MASK,
                        f"""The beaten tower: a broken stump still smoking. {CELL}""")
    artlib.write_sprite("spr_mapfort", tower_frames("V", "P", "D", "l", "v", "m"), (0, 0), MASK, f"""
The castle on the map: grey walls, a purple roof, a gold flag. {CELL}""")
    artlib.write_sprite("spr_mapfortbeaten", tower_frames("V", "P", "D", "m", "l", "n", ruined=True), (0, 0), MASK,
                        f"""The beaten castle: broken walls still smoking. {CELL}""")
    for name, whole in (("spr_maptowerbeat", tower_frames("r", "f", "R", "l", "v", "m")),
                        ("spr_mapfortbeat", tower_frames("V", "P", "D", "l", "v", "m"))):
        ruin = tower_frames("r", "f", "R", "m", "l", "n", ruined=True)
        shaking = []
        for k in range(6):
            src = whole[0] if k < 3 else ruin[k % 4]
            dx = (1, -1, 1, 0, 0, 0)[k]
            rows = [("." * max(dx, 0) + r)[:16] if dx >= 0 else (r[-dx:] + "." * -dx) for r in src]
            if k == 3:   # the crash: a puff over the ruin
                c = Canvas(16, 16, rows)
                c.disc(8, 6, 6, 4, light="w", mid="v", dark="l")
                rows = c.rows()
            shaking.append(rows)
        artlib.write_sprite(name, shaking, (0, 0), MASK, f"""
{'The tower' if 'tower' in name else 'The castle'} falling when it is beaten: it shakes, crashes in a puff
and is left a ruin; six frames, played once. {CELL}""")


def ships():
    def boat(wave, beaten):
        c = Canvas(16, 16)
        bob = (0, 1, 1, 0)[wave]
        for y in range(4):   # hull
            c.rect(1 + y, 9 + y + bob, 14 - 2 * y, 1, "b" if y < 2 else "d")
        c.rect(1, 9 + bob, 14, 1, "e")
        c.rect(7, 2 + bob, 1, 7, "E")   # mast
        if not beaten:
            for y in range(5):
                c.rect(8, 3 + y + bob, 5 - abs(2 - y), 1, "w" if y < 3 else "v")
        else:
            c.rect(8, 3 + bob, 3, 2, "a")
        g = c.outline("k", diagonal=False)
        for x in range(16):   # the waves at the hull
            if (x + wave) % 4 == 0:
                g.set(x, 14, "x")
        return g.rows()
    artlib.write_sprite("spr_ship", [boat(w, False) for w in range(4)], (0, 0), MASK, f"""
The ship on the map: a wooden boat with a white sail rocking on the waves. {CELL}""")
    artlib.write_sprite("spr_shipbeaten", [boat(w, True) for w in range(4)], (0, 0), MASK, f"""
The beaten ship: sail struck, a green pennant up. {CELL}""")
    artlib.write_sprite("spr_shipbeat", [boat(0, False), boat(1, False), boat(2, True), boat(3, True),
                                         boat(0, True), boat(1, True)], (0, 0), MASK, f"""
The ship turning beaten: its sail comes down; six frames, played once. {CELL}""")


def start_node():
    frames = []
    for k in range(4):
        c = Canvas(16, 16)
        c.disc(8, 8, 7, 7, light="f", mid="r", dark="R")
        c.disc(8, 8, 4, 4, light="w", mid="v", dark="l")
        g = c.outline("k", diagonal=True)
        # A star in the middle that turns gold and back.
        star = "o" if k % 2 else "y"
        for (x, y) in ((8, 6), (7, 7), (8, 7), (9, 7), (6, 8), (7, 8), (8, 8), (9, 8), (10, 8), (7, 9), (9, 9)):
            g.set(x, y, star)
        frames.append(g.rows())
    artlib.write_sprite("spr_start", frames, (0, 0), MASK, f"""
The start node: a red and white ring with a twinkling star, where a new game's map begins.
{CELL}""")


def house_frames(roof, roof_light, roof_dark, used, frames_n=4):
    out = []
    for k in range(frames_n):
        c = Canvas(16, 16)
        c.rect(3, 8, 10, 7, "e")
        c.rect(3, 8, 1, 7, "y")
        c.rect(12, 8, 1, 7, "b")
        c.rect(7, 10, 3, 5, "k" if not used else "d")
        c.rect(4, 10, 2, 2, "c" if not used else "n")
        g = c.outline("k", diagonal=False)
        for y in range(6):   # roof
            for x in range(7 - y, 9 + y):
                if 0 <= x < 16:
                    g.set(x, 2 + y, roof_light if x < 7 else roof if x < 9 + y - 1 else roof_dark)
        for x in range(1, 15):
            g.set(x, 8, "k")
        # The round fruit on the roof: white seeds that glint.
        g.set(8, 4, "w" if k % 2 == 0 else "f")
        g.set(7, 6, "w" if k % 2 == 1 else "f")
        if not used:
            g.set(13, 1 + (k % 2), "l")   # chimney puff
            g.set(13, 3, "m")
        out.append(g.rows())
    return out


def houses():
    artlib.write_sprite("spr_mushhouse", house_frames("r", "f", "R", False), (0, 0), MASK, f"""
A prize house: a little cottage under a pomegranate roof, smoke from its chimney. {CELL}""")
    artlib.write_sprite("spr_mushhousebeaten", house_frames("m", "l", "n", True), (0, 0), MASK, f"""
A used prize house: the roof gone grey, door and window shut. {CELL}""")
    beat = house_frames("r", "f", "R", False, 2) + house_frames("V", "P", "D", False, 2) + \
        house_frames("m", "l", "n", True, 2)
    artlib.write_sprite("spr_mushhousebeat", beat, (0, 0), MASK, f"""
A prize house being used up: the roof flashes and goes grey; six frames, played once. {CELL}""")


def pipe():
    c = Canvas(16, 16)
    c.rect(2, 4, 12, 4, "g")
    c.rect(2, 4, 12, 1, "a")
    c.rect(2, 7, 12, 1, "h")
    c.rect(3, 8, 10, 7, "g")
    c.rect(3, 8, 2, 7, "a")
    c.rect(11, 8, 2, 7, "h")
    c.rect(4, 5, 8, 2, "H")
    g = c.outline("k", diagonal=False)
    artlib.write_sprite("spr_mappipe", [g.rows()], (0, 0), MASK, f"""
A map pipe: a green pipe standing up out of the ground, its dark mouth open. {CELL}""")


def lock_and_blockers():
    c = Canvas(16, 16)
    c.disc(8, 6, 5, 5, light="v", mid="l", dark="m")
    c.disc(8, 6, 3, 3, light=".", mid=".", dark=".")
    c.rect(2, 7, 12, 8, "o")
    c.rect(2, 7, 12, 1, "y")
    c.rect(2, 7, 1, 8, "y")
    c.rect(13, 7, 1, 8, "Y")
    c.rect(2, 14, 12, 1, "Y")
    c.rect(7, 9, 2, 2, "k")
    c.rect(7, 11, 2, 2, "E")
    g = c.outline("k", diagonal=False)
    artlib.write_sprite("spr_lock", [g.rows()], (0, 0), MASK, f"""
A lock on a path: a gold padlock that bars the way like a wall until a secret exit opens it.
{CELL}""")
    c = Canvas(16, 16)
    for y in (4, 10):
        c.rect(1, y, 14, 3, "b")
        c.rect(1, y, 14, 1, "e")
        c.rect(1, y + 2, 14, 1, "d")
        for x in range(2, 14, 3):
            c.set(x, y + 1, "o" if (x // 3) % 2 else "k")
    for x in (3, 12):
        c.rect(x, 2, 1, 13, "d")
        c.rect(x, 2, 1, 1, "e")
    g = c.outline("k", diagonal=False)
    artlib.write_sprite("spr_comingsoon", [g.rows()], (0, 0), MASK, f"""
A path closed for now: a striped wooden barrier across it. {CELL}""")
    c = Canvas(16, 16)
    c.disc(8, 9, 7, 6, light="l", mid="m", dark="n")
    c.disc(5, 7, 2, 1.5, light="v", mid="l", dark="l")
    g = c.outline("k", diagonal=False)
    g.set(9, 10, "n")
    g.set(10, 11, "n")
    g.set(11, 11, "k")
    artlib.write_sprite("spr_stop", [g.rows()], (0, 0), MASK, f"""
A boulder on a path, waiting for the fourth tower to fall before it rolls away. {CELL}""")


def markers():
    """Markers are not seen in play; these pictures show them to whoever lays out a map."""
    def badge(fill, dark, glyph):
        c = Canvas(16, 16)
        c.disc(8, 8, 7, 7, light="w", mid=fill, dark=dark)
        g = c.outline("k", diagonal=True)
        for y, row in enumerate(glyph):
            for x, ch in enumerate(row):
                if ch != ".":
                    g.set(5 + x, 5 + y, ch)
        return g.rows()
    artlib.write_sprite("spr_wmaptext", [badge("c", "j", ["kkkkkk", "k....k", "k.kk.k", "k....k", "kkk.kk", "..kk.."])],
                        (0, 0), MASK, f"""A message marker (not seen in play): a speech bubble badge. {CELL}""")
    artlib.write_sprite("spr_saver", [badge("a", "h", ["kkkkk.", "k.k.kk", "k.k..k", "kkkkkk", "kwwwwk", "kkkkkk"])],
                        (0, 0), MASK, f"""A save spot (not seen in play): a floppy-disc badge. {CELL}""")
    artlib.write_sprite("spr_worldchanger", [badge("y", "o", ["..kk..", ".k..k.", "k.kk.k", "k.kk.k", ".k..k.", "..kk.."])],
                        (0, 0), MASK, f"""A world marker (not seen in play): a globe badge. {CELL}""")


# ---------------------------------------------------------------------------------------------
# The HUD.

def hud():
    c = Canvas(32, 24)
    c.disc(11, 12, 10, 11, light="y", mid="o", dark="Y")
    c.disc(11, 12, 6, 7, light="o", mid="Y", dark="O")
    c.rect(10, 8, 2, 9, "y")
    g = c.outline("k", diagonal=False)
    for (x, y) in ((24, 11), (26, 13), (28, 15), (28, 11), (24, 15), (26, 13)):
        g.set(x, y, "w")
    for (x, y) in ((25, 12), (27, 14), (27, 12), (25, 14)):
        g.set(x, y, "w")
    artlib.write_sprite("spr_dwomcoinhud", [g.rows()], (0, 0), "box", """
The map's big-coin count: a big gold coin and a times sign, drawn at view (8, 8) with the count
at view (42, 16) beside it. 32 x 24, origin 0 0; never collides.""")

    def box(open_):
        w, h = 320, 32
        c = Canvas(w, h)
        for y in range(h):
            inset = {0: 4, 1: 2, 2: 1, 3: 1, h - 1: 4, h - 2: 2, h - 3: 1, h - 4: 1}.get(y, 0)
            for x in range(inset, w - inset):
                c.set(x, y, "Z")
        for x in range(4, w - 4):
            c.set(x, 1, "z")
            c.set(x, h - 2, "D")
        if open_:
            # Fifteen item slots, 19 apart from x 7, and the reserve box at the right.
            for i in range(15):
                sx = 5 + 19 * i
                c.rect(sx, 5, 18, 22, "D")
                c.rect(sx + 1, 6, 16, 20, "Z")
            c.rect(262, 3, 30, 26, "o")
            c.rect(264, 5, 26, 22, "Z")
        else:
            # The life head's place, the score's groove and the reserve box.
            c.rect(58, 6, 1, 20, "D")
            c.rect(128, 6, 1, 20, "D")
            c.rect(292, 3, 24, 26, "o")
            c.rect(294, 5, 20, 22, "Z")
        g = c.outline("k", diagonal=False)
        # A little hero's head for the lives.
        head = ["..kkkk..", ".krrrrk.", "kssssssk", "kskssksk", "kssssssk", ".kssssk.", "..kkkk.."]
        if not open_:
            g.stamp(head, 8, 12)
            for (x, y) in ((20, 16), (22, 18), (24, 20), (24, 16), (20, 20)):
                g.set(x, y, "w")
        return g.rows()
    artlib.write_sprite("spr_mapscreenbox", [box(False), box(True)], (0, 0), "box", """
The map's info box along the bottom of the view, drawn at view (32, 184) at 0.7 opacity:
frame 0 closed (the lives at view x 64, the score at 97 and the node's name after it, the
reserve item at 330), frame 1 open (the fifteen stored items 19 apart from view x 39, the
reserve at 298). 320 x 32, origin 0 0; never collides.""")


# ---------------------------------------------------------------------------------------------
# Land, paths and the sea.

def tileset(name, why, tile_fn):
    out = [f"// {why}", "// Generated by tools/art/worldmap.py; edit the generator, not this file.", "tileset 4 4"]
    for mask in range(16):
        out.append(f"tile {mask % 4} {mask // 4}")
        out.extend(tile_fn(mask))
    path = os.path.join(artlib.BACKGROUNDS, name + ".bg")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def land_tile(fill, light, dark, speck, edge, edge_dark):
    def draw(mask):
        up, right, down, left = mask & 1, mask & 2, mask & 4, mask & 8
        c = Canvas(16, 16)
        c.rect(0, 0, 16, 16, fill)
        for y in range(16):
            for x in range(16):
                if (x * 5 + y * 11) % 17 == 0:
                    c.set(x, y, speck)
                elif (x * 7 + y * 3) % 29 == 0:
                    c.set(x, y, light)
        # Shores: a light rim on the top and left, a dark bank on the bottom and right.
        if not up:
            c.rect(0, 0, 16, 2, edge)
            c.rect(0, 2, 16, 1, light)
        if not left:
            c.rect(0, 0, 2, 16, edge)
        if not down:
            c.rect(0, 13, 16, 3, edge_dark)
            c.rect(0, 12, 16, 1, dark)
        if not right:
            c.rect(14, 0, 2, 16, edge_dark)
            c.rect(13, 0, 1, 16, dark)
        # Round the outer corners.
        for (cx, cy, a, b) in ((0, 0, up, left), (15, 0, up, right), (0, 15, down, left), (15, 15, down, right)):
            if not a and not b:
                for dy in range(3):
                    for dx in range(3 - dy):
                        c.set(abs(cx - dx), abs(cy - dy), ".")
        return c.rows()
    return draw


def path_tile(mask, base="g", speck="h", strip_c="e", light="y", dark="b"):
    up, right, down, left = mask & 1, mask & 2, mask & 4, mask & 8
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, base)
    for y in range(16):
        for x in range(16):
            if (x * 5 + y * 11) % 17 == 0:
                c.set(x, y, speck)
    # The sandy path: a 6-pixel strip from the middle toward every neighbouring path cell.
    def strip(x, y, w, h):
        c.rect(x, y, w, h, "S")
    strip(5, 5, 6, 6)
    if up:
        strip(5, 0, 6, 6)
    if down:
        strip(5, 10, 6, 6)
    if left:
        strip(0, 5, 6, 6)
    if right:
        strip(10, 5, 6, 6)
    # Edges: darker sand where the strip meets the grass on its lower and right sides, light above.
    g = [r[:] for r in c.g]
    for y in range(16):
        for x in range(16):
            if g[y][x] != "S":
                continue
            c.set(x, y, strip_c)
            below = g[y + 1][x] if y < 15 else ("S" if down else base)
            right_ = g[y][x + 1] if x < 15 else ("S" if right else base)
            above = g[y - 1][x] if y > 0 else ("S" if up else base)
            left_ = g[y][x - 1] if x > 0 else ("S" if left else base)
            if below != "S" or right_ != "S":
                c.set(x, y, dark)
            elif above != "S" or left_ != "S":
                c.set(x, y, light)
    for (x, y) in ((7, 7), (9, 9)):
        c.set(x, y, dark)
    return c.rows()


def sea(frame):
    w = h = 64
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            ch = "z"
            if (x + 2 * y) % 32 < 2 and y % 16 == 5:
                ch = "Z"
            row.append(ch)
        rows.append(row)
    # Wave crests that drift right and glint, frame by frame.
    crests = [(6, 6), (38, 14), (20, 30), (52, 38), (10, 50), (44, 58)]
    for (cx, cy) in crests:
        x0 = cx + frame * 2
        for i, ch in enumerate("xxwx" if frame == 1 else "xxx"):
            rows[cy % h][(x0 + i) % w] = ch
        rows[(cy + 1) % h][(x0 + 1) % w] = "c" if frame == 2 else "x"
    return ["".join(r) for r in rows]


def backgrounds():
    tileset("bg_mapland", "The world map's grassy land, by neighbour mask: a light rim and a dark bank where it meets the sea.",
            land_tile("g", "a", "h", "h", "e", "b"))
    tileset("bg_mapsand", "The world map's desert land of world 2, by neighbour mask, shored like the grass.",
            land_tile("e", "y", "b", "b", "y", "d"))
    tileset("bg_mappath", "The world map's sandy paths over grass, by neighbour mask: the strip runs to each path cell beside it.",
            path_tile)
    tileset("bg_mapsandpath", "The world map's paths of world 2: pale flagstones over the desert, by neighbour mask.",
            lambda mask: path_tile(mask, base="e", speck="b", strip_c="l", light="v", dark="m"))
    for n in range(3):
        out = [f"// The world map's sea, picture {n + 1} of 3: the map's background animator shows them in turn so the",
               "// wave crests drift and glint. 64 x 64 and seamless; it repeats across and down under the whole map.",
               "// Generated by tools/art/worldmap.py; edit the generator, not this file.",
               "size 64 64", "repeat_v", "rows"]
        out += sea(n)
        with open(os.path.join(artlib.BACKGROUNDS, f"bg_mapsea{n + 1}.bg"), "w") as f:
            f.write("\n".join(out) + "\n")


def scenery():
    """Trees and hills dotted over the land (decor only)."""
    c = Canvas(16, 16)
    c.disc(8, 6, 6, 5, light="a", mid="g", dark="h")
    c.rect(7, 10, 2, 5, "b")
    c.rect(8, 10, 1, 5, "d")
    g = c.outline("k", diagonal=False)
    sway = Canvas(16, 16, g.rows()).shifted(1, rows=range(0, 9))
    artlib.write_sprite("spr_maptree", [g.rows(), g.rows(), sway.rows(), sway.rows()], (0, 0), "box", """
A round tree dotted over the map's land, its crown swaying in the wind. 16 x 16, origin 0 0;
scenery only.""")
    c = Canvas(16, 16)
    c.disc(8, 13, 7, 9, light="a", mid="g", dark="h")
    c.rect(0, 14, 16, 2, ".")
    g = c.outline("k", diagonal=False)
    g.set(6, 7, "w")
    g.set(10, 7, "w")
    artlib.write_sprite("spr_maphill", [g.rows()], (0, 0), "box", """
A round hill with two bright eyes on the map's land. 16 x 16, origin 0 0; scenery only.""")
    c = Canvas(16, 16)
    c.rect(7, 3, 3, 12, "g")
    c.rect(7, 3, 1, 12, "a")
    c.rect(3, 6, 3, 2, "g")
    c.rect(3, 4, 1, 3, "g")
    c.rect(11, 8, 3, 2, "g")
    c.rect(13, 5, 1, 4, "g")
    g = c.outline("k", diagonal=False)
    artlib.write_sprite("spr_mapcactus", [g.rows()], (0, 0), "box", """
A cactus dotted over the desert of world 2. 16 x 16, origin 0 0; scenery only.""")


def update_index():
    index = os.path.join(artlib.BACKGROUNDS, "index.txt")
    with open(index) as f:
        lines = [l.rstrip("\n") for l in f]
    names = [l.split("//")[0].strip() for l in lines]
    want = {17: "bg_mapsea1   // 17: the world map's sea, three pictures in turn",
            18: "bg_mapsea2   // 18", 19: "bg_mapsea3   // 19",
            20: "bg_mapland   // 20: the world map's land, paths and desert",
            21: "bg_mappath   // 21", 22: "bg_mapsand   // 22", 23: "bg_mapsandpath // 23"}
    while len(lines) < 24:
        lines.append("-")
        names.append("-")
    for i, text in want.items():
        lines[i] = text
    for i in range(len(lines)):
        if names[i] == "" or (names[i] == "-" and i not in want):
            lines[i] = "-" + (f"            // {i}: free" if i >= 7 else "")
    with open(index, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    map_player()
    map_event()
    map_ride()
    level_panels()
    towers()
    ships()
    start_node()
    houses()
    pipe()
    lock_and_blockers()
    markers()
    hud()
    scenery()
    backgrounds()
    update_index()


if __name__ == "__main__":
    main()
