#!/usr/bin/env python3
"""Draws the score popups and the effects: the puffs, the spin-jump star, the shards, the breath
bubble, the goal flag, the explosion and the stomp wave.

Puffs are the clouds' whites (w, v, l) so smoke reads as the same stuff as the sky's clouds; the
blast is the golds and reds of fire; debris keeps the colours of what broke.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from glyphs import bold  # noqa: E402

# ---------------------------------------------------------------- score popups

def popup(text, shade):
    """The text in the HUD's bold figures (the game font's two-pixel strokes, 7 rows), each row
    in its `shade` letter, neighbours one outline column apart, all round a k outline that follows
    the figures (no box): the popups read as the game's own numbers, not as labels."""
    shapes = [bold(ch)[:7] for ch in text]
    width = sum(len(s[0]) for s in shapes) + len(shapes) - 1
    c = Canvas(width + 2, 9)
    x = 1
    for s in shapes:
        c.stamp([r.replace("#", shade[y]) for y, r in enumerate(s)], x, 1)
        x += len(s[0]) + 1
    c.outline("k", diagonal=False)
    return c.rows()


POPUP_WHY = """
{w} x 9 with origin {ox} 0: the number is centred over the 16-pixel cell the popup rises from,
its outline included. Mask box: it never collides."""

WHITE = "wwwwvvl"       # the HUD's white digits, lit from above
GREEN = "aaaaggh"
GOLD = "yyyyooY"


def write_popup(name, text, shade, what):
    rows = popup(text, shade)
    w = len(rows[0])
    ox = (w - 16) // 2
    artlib.write_sprite(name, [rows], (ox, 0), "box", what + POPUP_WHY.format(w=w, ox=ox))


def popups():
    for value in ("100", "200", "400", "800", "1000", "2000", "4000"):
        write_popup(f"spr_{value}pts", value, WHITE, f"""
The score popup for {value} points: the HUD's white bold figures with their dark outline.""")
    write_popup("spr_1uppts", "1UP", GREEN, """
The popup for one extra life: "1UP" in the HUD's bold figures, in the 1-up mushroom's green.""")
    write_popup("spr_3uppts", "3UP", GOLD, """
The popup for three extra lives: "3UP" in the HUD's bold figures, in the moon's gold.""")


# ---------------------------------------------------------------- puffs

def puff(w, h, blobs, edge="m"):
    """Round puffs of cloud white, each shaded on its lower right, with a soft grey rim."""
    c = Canvas(w, h)
    for (x, y, r) in blobs:
        if r <= 0.4:
            continue
        c.disc(x, y, r, light="w", mid="w", dark="v")
    for yy in range(h):
        for xx in range(w):
            if c.get(xx, yy) != "." and (c.get(xx + 1, yy) == "." or c.get(xx, yy + 1) == "."):
                c.set(xx, yy, "v" if c.get(xx, yy) == "w" else "l")
    if edge:
        c.outline(edge, diagonal=False)
    return c.rows()


def smoke_frames(w, h, scale):
    cx, cy = w / 2, h / 2
    frames = []
    # It bursts out round, swells into three puffs, then breaks up and thins away.
    for (spread, r, n, edge) in ((0.0, 3.0, 1, "m"), (2.4, 3.2, 3, "m"), (3.6, 3.4, 4, "m"),
                                 (5.0, 2.4, 4, "m"), (6.0, 1.3, 4, "l")):
        blobs = []
        for k in range(n):
            a = math.radians(90 + 360 * k / n + (45 if n == 4 else 0))
            blobs.append((cx + math.cos(a) * spread * scale, cy - math.sin(a) * spread * scale, r * scale))
        if n > 1 and spread < 4:
            blobs.append((cx, cy, r * scale * 0.9))
        frames.append(puff(w, h, blobs, edge))
    return frames


def skid_dust():
    """A skid's dust: soft cloud-white puffs hugging the ground line (row 7), no hard rim, so it reads
    as dust thrown up rather than stones."""
    return [
        puff(8, 8, [(4.0, 6.2, 1.9), (2.4, 6.8, 1.2)], edge="l"),
        puff(8, 8, [(3.6, 4.8, 2.6), (5.8, 6.0, 1.8), (1.6, 6.4, 1.4)], edge="l"),
        puff(8, 8, [(2.6, 3.0, 1.5), (5.6, 4.0, 1.3), (4.0, 6.4, 0.9)], edge=None),
    ]


def puffs():
    artlib.write_sprite("spr_smoke", smoke_frames(16, 16, 1.0), (0, 0), "box", """
A puff of smoke: it bursts out round, swells into puffs and breaks up, five frames.
16 x 16 with origin 0 0, one cell: its makers place it by the cell it puffs over (a stomped enemy,
a skid, a spin kill). Mask box: it never collides.""")
    artlib.write_sprite("spr_statuesmoke", smoke_frames(32, 32, 2.0), (16, 8), "box", """
The big, slow puff of a statue, a shoe or the flying car changing, five frames.
32 x 32 with origin 16 8: made at the player's middle 8 pixels below his top, it covers his whole
32-pixel height and a cell either side. Mask box: it never collides.""")
    artlib.write_sprite("spr_skidsmoke", skid_dust(), (0, 0), "box", """
The dust a skid kicks up from under the boots, every 8 frames while the skid lasts: a low puff that
swells and rolls up and back, then thins to wisps, three frames. 8 x 8 with origin 0 0: the player
places it at his foot (x + 1 or x - 8, y + 24), so it sits on the ground line his feet stand on.
Mask box: it never collides.""")
    star = Canvas(8, 8, [
        "...k....",
        "..kyk...",
        "kkkyokkk",
        "kywyyyok",
        ".kyyyOk.",
        ".kyoOYk.",
        "kyOkkYOk",
        "kkk..kkk",
    ])
    artlib.write_sprite("spr_spinstar", [star.rows()], (4, 4), "box", """
One of the four little stars that fly out of a spin-jump kill.
8 x 8 with origin 4 4 at its middle, since the puff places each star by its centre.""")


# ---------------------------------------------------------------- shards

CHUNK = [
    "........",
    "..kkkk..",
    ".kLLCCk.",
    ".kLCCDk.",
    ".kCCDDk.",
    "..kDDk..",
    "...kk...",
    "........",
]


def rotate(rows):
    n = len(rows)
    return ["".join(rows[n - 1 - x][y] for x in range(n)) for y in range(n)]


def shard_frames(light, mid, dark, line=None):
    base = [r.replace("L", light).replace("C", mid).replace("D", dark) for r in CHUNK]
    if line:
        base[3] = base[3][:3] + line + base[3][4:]
    frames = [base]
    for _ in range(3):
        frames.append(rotate(frames[-1]))
    # The light stays on the top left of every view, whichever way the chunk has turned.
    return frames


def shards():
    why = """
8 x 8 with origin 0 0: a block throws four, from its top corners, each a quarter of a cell.
Four frames as it tumbles. Mask box: it never collides."""
    artlib.write_sprite("spr_shard_th", shard_frames("e", "b", "d", "E"), (0, 0), "box", """
A chunk of a broken brick, warm brown with a line of mortar.""" + why)
    artlib.write_sprite("spr_shard_y", shard_frames("y", "o", "Y"), (0, 0), "box", """
A chunk of a broken yellow block, in the question block's gold.""" + why)
    artlib.write_sprite("spr_shard_g", shard_frames("l", "m", "n"), (0, 0), "box", """
A chunk of a broken gray block.""" + why)
    artlib.write_sprite("spr_shard_m", shard_frames("b", "d", "E"), (0, 0), "box", """
A clod of earth thrown up by a mole breaking out of the ground.""" + why)


# ---------------------------------------------------------------- bubble, flag

def bubbles():
    c = Canvas(8, 8, [
        "..kkkk..",
        ".kcwxxk.",
        "kcw..xzk",
        "kw....zk",
        "kx....zk",
        "kx...zzk",
        ".kzzzzk.",
        "..kkkk..",
    ])
    artlib.write_sprite("spr_bubble", [c.rows()], (4, 4), "box", """
A breath bubble: a thin ring of water blue with a glint on its upper left, clear inside.
8 x 8 with origin 4 4: it is made at the swimmer's mouth by its middle. Mask box: the whole bubble
leaves the water or touches a wall before it pops.""")


FLAG_FRAMES = [
    [
        "...............k",
        "kkkkkkkkkkkkkkkk",
        "kwwwwwwwwwwwwvvk",
        ".kwwwwwggwwwwvvk",
        "..kwwwgaaggwwvvk",
        "...kwwgaagghwvvk",
        "....kwwgghhwwvvk",
        ".....kwwhhwwwvvk",
        "......kwwwwwwvvk",
        ".......kwwwwvvvk",
        "........kwwwvvvk",
        ".........kwwvvvk",
        "..........kwvvvk",
        "...........kvvvk",
        "............kvvk",
        ".............kkk",
    ],
    [
        "...............k",
        "..kkkkkkkkkkkkkk",
        ".kwwwwwwwwwwwvvk",
        "kwwwwwwggwwwwvvk",
        ".kwwwwgaaggwwvvk",
        "..kwwwgaagghwvvk",
        "...kwwwgghhwwvvk",
        "....kwwwhhwwwvvk",
        ".....kwwwwwwwvvk",
        "......kkwwwwvvvk",
        "........kwwwvvvk",
        ".........kwwvvvk",
        ".........kwvvvvk",
        "..........kkvvvk",
        "............kvvk",
        ".............kkk",
    ],
    [
        "...............k",
        "kkkkkkkkkkkkkkkk",
        ".kwwwwwwwwwwwvvk",
        "..kwwwwggwwwwvvk",
        "..kwwwgaaggwwvvk",
        "...kwwgaagghwvvk",
        "....kwwgghhwwvvk",
        "....kwwwhhwwwvvk",
        ".....kwwwwwwwvvk",
        "......kwwwwwvvvk",
        ".......kwwwwvvvk",
        "........kwwvvvvk",
        ".........kwvvvvk",
        "...........kvvvk",
        "............kvvk",
        ".............kkk",
    ],
]


def goal_flag():
    artlib.write_sprite("spr_flag", FLAG_FRAMES, (0, 0), "box", """
The goal pole's flag: a white pennant with a green leaf emblem, flapping over three frames.
16 x 16 with origin 0 0; it hangs from the pole along its right edge. The pole lowers it until
it rests on the ground, its top 16 pixels above the ground's top. Mask box.""")


# ---------------------------------------------------------------- blasts

def explosion_frame(t):
    """Frame t of 9: a white flash, a fireball swelling in rings of gold, orange and red, then a ring
    of smoke that thins away."""
    c = Canvas(32, 32)
    cx = cy = 16.0
    if t < 6:
        r = [4.0, 8.0, 11.0, 13.0, 14.5, 15.5][t]
        rings = [("R", 1.0), ("O", 0.8), ("o", 0.6), ("y", 0.4), ("w", 0.2)]
        if t >= 3:
            rings = [("R", 1.0), ("O", 0.78), ("o", 0.5), ("y", 0.25)]
        if t >= 5:
            rings = [("R", 1.0), ("O", 0.6), ("R", 0.35)]
        for y in range(32):
            for x in range(32):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(dx, dy)
                # A ragged edge: the flames reach out in eight tongues.
                a = math.atan2(dy, dx)
                reach = r * (1 + 0.13 * math.cos(8 * a + t))
                if d > reach:
                    continue
                ch = rings[0][0]
                for (col, frac) in rings:
                    # Lit from the top left: the bright core sits a little up and left.
                    if math.hypot(dx + 1.2, dy + 1.2) <= reach * frac:
                        ch = col
                c.set(x, y, ch)
        if t >= 4:
            # Holes burn through as the fireball breaks up.
            for k in range(6):
                a = math.radians(60 * k + 25 * t)
                hx, hy = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
                for y in range(32):
                    for x in range(32):
                        if math.hypot(x + 0.5 - hx, y + 0.5 - hy) < 1.6 + (t - 4):
                            c.set(x, y, ".")
        c.outline("k", diagonal=False)
    else:
        blobs = []
        n = 8
        spread = [11.0, 12.5, 13.5][t - 6]
        size = [3.6, 2.6, 1.5][t - 6]
        for k in range(n):
            a = math.radians(360 * k / n + 10 * t)
            blobs.append((cx + math.cos(a) * spread, cy + math.sin(a) * spread, size))
        c = Canvas(32, 32, puff(32, 32, blobs, "m" if t < 8 else "l"))
    return c.rows()


def explosion():
    artlib.write_sprite("spr_explosion", [explosion_frame(t) for t in range(9)], (8, 8), "box", """
A bomb's blast: a white flash, a fireball that swells and breaks up, and a ring of smoke, nine
frames over its 30 frames of life.
32 x 32 with origin 8 8: made at a 16-pixel cell's top left, it stands centred on that cell and
reaches a half cell past each side. Mask box over the whole picture: everything it covers is hit.""")


def stomp_frame(t, n):
    """The stomp wave: two clouds of dust racing apart along the ground from the middle, kicking up
    pebbles ahead of them, over a crack of the ground's shock."""
    w, h = 64, 16
    reach = 4 + t * (22.0 / (n - 1))
    r = 4.2 - 0.5 * t
    blobs = []
    for side in (-1, 1):
        fx = 32 + side * reach
        blobs += [(fx, 12.5 - 0.3 * r, r), (fx - side * 3.5, 13.5, r * 0.75), (fx + side * 2.5, 14, r * 0.55)]
    c = Canvas(w, h, puff(w, h, blobs, ""))
    # The dust is the ground's: its lowest rows take the earth browns.
    for y in range(h - 3, h):
        for x in range(w):
            if c.get(x, y) != ".":
                c.set(x, y, "e" if y < h - 1 else "b")
    for side in (-1, 1):
        for (ddx, ddy, ch) in ((r + 3, -2 * r - 1, "b"), (r + 1, -2 * r - 3, "d"), (r + 5, -r - 1, "d")):
            x, y = int(32 + side * (reach + ddx)), int(h + ddy)
            if 0 <= x < w and 0 <= y < h and t < n - 1:
                c.set(x, y, ch)
    c.outline("k", diagonal=False)
    return c.rows()


def stomp():
    n = 6
    artlib.write_sprite("spr_stomp", [stomp_frame(t, n) for t in range(n)], (32, 0), "box", """
The stomp wave of the yellow ride: two humps of dust racing apart along the ground, six frames.
64 x 16 with origin 32 0 at the middle of its top: it is made where the ride lands and spreads
two cells to each side along the cell row it stands on. Mask box over the whole picture, so it
strikes every enemy on that stretch of ground while it lasts.""")


if __name__ == "__main__":
    popups()
    puffs()
    shards()
    bubbles()
    goal_flag()
    explosion()
    stomp()
