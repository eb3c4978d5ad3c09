#!/usr/bin/env python3
"""Draws the ride-on dinosaur in its four colours (walk, hold, jump and lick pictures), its tongue, the
blue one's wings, the egg's shell bits and the red one's fire.

The dinosaur is drawn once in stand-in letters (1 2 3 the hide from light to dark, 4 5 the belly,
6 7 the saddle, 8 9 the boots) and coloured four times: plain green, red, yellow and blue. It faces
right; the game mirrors it. The rider sits at x - 5, 9 pixels over its top, so the head stands in front
of his hands and the snout ends at the picture's right edge, where the tongue comes out (x + 17, y + 20).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402

W, H = 32, 32

RIDE = """
32 x 32 with the origin at the middle of the top (16 0), like the player's box: standing on ground
whose top is Y the dinosaur is at y = Y - 32 and its rider at the same x and y. Mask box 6 10 25 31,
the body and legs without tail and snout, so a waiting dinosaur is mounted by landing on its back."""

COLOURS = {
    # ending: (hide light, mid, dark, saddle, saddle dark, boots, boots dark)
    "": ("a", "g", "h", "r", "R", "O", "Y"),
    "_r": ("f", "r", "R", "j", "z", "O", "Y"),
    "_y": ("y", "o", "Y", "r", "R", "b", "d"),
    "_b": ("x", "z", "Z", "r", "R", "O", "Y"),
}


def colour(rows, ending):
    light, mid, dark, saddle, saddle_dark, boot, boot_dark = COLOURS[ending]
    m = {"1": light, "2": mid, "3": dark, "4": "w", "5": "v", "6": saddle, "7": saddle_dark, "8": boot,
         "9": boot_dark, "0": "w"}
    return ["".join(m.get(ch, ch) for ch in r) for r in rows]


def hide(c, cx, cy, rx, ry, letter="2"):
    c.disc(cx, cy, rx, ry, light=letter, mid=letter, dark=letter)


def leg(c, hip_x, foot_x, lift, bob, near):
    """A thigh at the hip, a shin down to a boot; lift raises the foot. The far leg is in shadow; the near
    one has a crease where its thigh meets the body."""
    top = 24 + bob
    foot_y = 29 - lift
    flesh = "N" if near else "3"
    hide(c, hip_x + 0.5, top + 1, 3.4, 3.2, flesh)
    if near:
        for a in range(95, 250, 8):
            r = math.radians(a)
            c.set(round(hip_x + 0.5 + 3.2 * math.cos(r) - 0.5), round(top + 1 - 3.0 * math.sin(r) - 0.5), "3")
    steps = max(1, foot_y - (top + 3))
    for i in range(steps + 1):
        t = i / steps
        xx = round(hip_x + (foot_x - hip_x) * t)
        yy = top + 3 + i
        c.set(xx - 1, yy, flesh)
        c.set(xx, yy, flesh)
        c.set(xx + 1, yy, "3")
    # The boot, its toe forward, lit on top.
    for dx in range(-2, 4):
        c.set(foot_x + dx, foot_y, "8" if near else "9")
        c.set(foot_x + dx, foot_y + 1, "9")
    c.set(foot_x - 1, foot_y - 1, "8" if near else "9")
    c.set(foot_x, foot_y - 1, "8" if near else "9")


def body(c, bob, back_leg, front_leg):
    """Tail, legs, body with belly and saddle. back_leg and front_leg are (foot offset, lift)."""
    # The tail sweeps back and a little up.
    for (tx, ty, r) in ((6, 20.5, 3), (3.5, 19, 2.2), (1.8, 17.5, 1.3)):
        hide(c, tx, ty + bob, r, r * 0.9)
    leg(c, 7, 7 + back_leg[0], back_leg[1], bob, near=False)
    hide(c, 14, 20.5 + bob, 10, 6.5)
    leg(c, 14, 14 + front_leg[0], front_leg[1], bob, near=True)
    # The belly, pale on the chest and under the front, shaded where it turns under.
    for x in range(14, 26):
        for y in range(17 + bob, 28 + bob):
            d = (x + 0.5 - 20.5) ** 2 / 20 + (y + 0.5 - 23 - bob) ** 2 / 16
            if d <= 1 and c.get(x, y) == "2":
                c.set(x, y, "5" if (y - bob > 25 or x > 22) else "4")
    for y in range(c.h):
        for x in range(c.w):
            if c.g[y][x] == "N":
                c.g[y][x] = "2"
    # The saddle under the rider, its flap hanging at the side.
    for x in range(7, 17):
        c.set(x, 14 + bob, "6")
        c.set(x, 15 + bob, "6" if x < 15 else "7")
    for x in range(9, 15):
        c.set(x, 16 + bob, "7")
        c.set(x, 17 + bob, "7" if x in (9, 14) else "6")
        c.set(x, 18 + bob, "7")


def head(c, bob, jaw=0, puff=0, reach=0):
    """Neck and head, the snout to the right. jaw opens the mouth, puff fills the cheeks, reach pushes
    the head forward."""
    hx = reach - 1
    hide(c, 21 + hx * 0.5, 16 + bob, 3.8, 6)                                # neck
    hide(c, 24.5 + hx, 10.5 + bob, 6, 5.5)                                   # skull
    hide(c, 27 + hx, 16.5 + bob - jaw * 0.5, 4.6 + puff * 0.8, 3.8 + puff * 0.8)   # snout
    if puff:
        hide(c, 24 + hx, 18.5 + bob, 3.5, 3)                                 # the full cheek
    mouth_y = 19 + bob
    if jaw:
        # The open mouth: the lower jaw dropped below a gap, dark at the corner, open in front, the
        # tongue lying on the jaw.
        corner = 23 + hx
        hide(c, 25 + hx, mouth_y + jaw + 1.5, 4.4, 1.9)
        for y in range(mouth_y, mouth_y + jaw + 1):
            for x in range(corner, W):
                c.set(x, y, "R" if x <= corner + 3 else ".")
        for x in range(corner + 1, corner + 6 + jaw - 2):
            c.set(x, mouth_y + jaw, "f" if x < corner + 4 else "r")
    else:
        for x in range(26 + hx + puff, W):
            c.set(x, mouth_y, "k")
        c.set(25 + hx + puff, mouth_y - 1, "k")
    # The eye, big and white with its pupil forward; the nostril on the snout's top.
    ex, ey = 24 + hx, 8 + bob
    for (dx, dy) in ((0, 0), (1, 0), (0, 1), (1, 1), (0, 2), (1, 2), (2, 1), (2, 2)):
        c.set(ex + dx, ey + dy, "0")
    c.set(ex + 2, ey + 1, "k")
    c.set(ex + 2, ey + 2, "k")
    c.set(ex + 1, ey - 1, "k")
    c.set(29 + hx, 14 + bob, "3")
    # Three spines down the back of the head, white on red.
    for (sx, sy) in ((19, 6), (18, 9), (18, 12)):
        c.set(sx + hx // 2, sy + bob, "w")
        c.set(sx - 1 + hx // 2, sy + bob + 1, "r")
        c.set(sx + hx // 2, sy + bob + 1, "w")


def shade(c):
    """Light from the top left: the hide's mid tone turns light along its top and left edges and dark
    along its bottom and right ones."""
    g = [r[:] for r in c.g]
    empty = lambda x, y: c.get(x, y) == "."
    for y in range(c.h):
        for x in range(c.w):
            if c.g[y][x] != "2":
                continue
            if empty(x - 1, y - 1) or empty(x, y - 1) or empty(x, y - 2) or empty(x - 1, y):
                g[y][x] = "1"
            elif empty(x + 1, y + 1) or empty(x, y + 1) or empty(x + 1, y) or empty(x, y + 2):
                g[y][x] = "3"
    c.g = g


def finish(c):
    shade(c)
    c.outline("k", diagonal=False)
    return c.rows()


def dino(bob=0, back=(0, 0), front=(0, 0), jaw=0, puff=0, reach=0):
    c = Canvas(W, H)
    body(c, bob, back, front)
    head(c, bob, jaw, puff, reach)
    return finish(c)


# The walk: contact, passing with the back foot up, contact the other way, passing with the front foot up.
WALK = [dict(), dict(bob=-1, back=(2, 2), front=(-1, 0)), dict(back=(-2, 0), front=(2, 0)),
        dict(bob=-1, back=(1, 0), front=(-2, 2))]


def walk_frames(**extra):
    return [dino(**{**w, **extra}) for w in WALK]


def jump_frames():
    # Rising: legs stretched back and down; falling: legs forward to land.
    return [dino(back=(-3, 1), front=(-2, 2)), dino(bob=-1, back=(2, 2), front=(3, 3))]


def lick_frames():
    return [dino(jaw=2), dino(jaw=3, reach=1)]


def rides():
    pictures = {
        "spr_tibbo_walk": (walk_frames(), "Walking: contact, back foot passing, contact, front foot passing; frame 0 is the stand."),
        "spr_tibbo_hold": (walk_frames(puff=1), "Something in the mouth: the cheeks full, walking as the walk does; in the air frame 1."),
        "spr_tibbo_jump": (jump_frames(), "In the air: frame 0 rising with the legs back, frame 1 falling with the legs forward."),
        "spr_tibbo_lick": (lick_frames(), "Licking: frame 0 the mouth opening, frame 1 wide open as the tongue goes out."),
    }
    names = {"": "plain green", "_r": "red", "_y": "yellow", "_b": "blue"}
    for base, (frames, what) in pictures.items():
        for ending, cname in names.items():
            artlib.write_sprite(base + ending, [colour(f, ending) for f in frames], (16, 0), "box 6 10 25 31",
                                f"The {cname} ride-on dinosaur. {what}" + RIDE)


# ---------------------------------------------------------------- tongue, wings, shell bits, fire

def tongue():
    part = [
        "kkkkkkkkkkkkk....",
        "fffffffffffff....",
        "rrrrrrrrrrrrr....",
        "RRRRRRRRRRRRR....",
        "kkkkkkkkkkkkk....",
    ]
    tip = [
        ".........kkkkk...",
        "........kffffrk..",
        "........kfrrrrRk.",
        "........krrrRRk..",
        ".........kkkkk...",
    ]
    artlib.write_sprite("spr_tongue", [tip, part], (12, 2), "box", """
The tongue: frame 0 its round tip, frame 1 a part of it, which reaches 12 pixels back toward the mouth
from where it is drawn, so parts 8 pixels apart join into one tongue and the first one starts inside
the open mouth. 17 x 5, origin 12 2 on the middle row; drawn with the facing as horizontal scale. The
tongue catches by its own reach, not by this box.""")


def tongue_mask():
    artlib.write_sprite("spr_tongue_mask", [["m"] * 8], (0, 4), "box", """
The tongue's reach as a box: one pixel wide and 8 high about the tongue's middle row, stretched by
the tongue to run from its base to its tip. Never drawn; one plain grey.""")


def wing_frame(top, rows):
    """A 16 x 16 wing picture: `rows` from row `top` down, each padded to 16 columns."""
    out = ["." * 16 for _ in range(16)]
    for i, r in enumerate(rows):
        out[top + i] = (r + "." * 16)[:16]
    return out


def wings():
    # Feathered wings: the root on the right (toward the head), three feather tips sweeping back, white
    # lit on top and shaded grey beneath.
    up = wing_frame(0, [
        "..k.............",
        ".kwk..k.........",
        ".kwvkkwk........",
        "..kwvkwvk.k.....",
        "..kwwvkwvkwk....",
        "...kwwvwwvwvk...",
        "...kvwwwwwwvk...",
        "....kvwwwwwvk...",
        ".....kvvwwwlk...",
        "......kkvvllk...",
        "........kkkk....",
    ])
    rest = wing_frame(7, [
        ".....kkkkk......",
        "...kkwwwwwkk....",
        "..kwwvwwwwwvk...",
        ".kwvkwvvwwvlk...",
        "..k.kvkkvllk....",
        "......kkkkk.....",
    ])
    level = wing_frame(6, [
        "kk..............",
        "kwkkk...........",
        ".kwvwkkkkkk.....",
        "kwwvwwvwwwvkk...",
        ".kvwvwwwwwwwvk..",
        "..kkvvwwwwvlk...",
        "....kkkvvllk....",
        ".......kkk......",
    ])
    down = wing_frame(9, [
        "........kkkkk...",
        ".......kvwwwvk..",
        "......kvwwwwlk..",
        "....kkwwwvvlk...",
        "..kkwvwwvlkk....",
        ".kwvkwvkk.......",
        "..kk.kk.........",
    ])
    artlib.write_sprite("spr_wing", [up, rest, level, down], (12, 5), "box", """
The blue dinosaur's wings: frame 0 raised, about to fly; frame 1 folded at rest; frames 2 and 3 the
beat down. In flight the level's animation count picks the frame, so the four make one beat.
16 x 16, origin 12 5, drawn at the dinosaur's x - 6 and y + 6, facing as it faces: the root comes to
the saddle's top behind the rider's back, and the wing rises from there.""")


def eggbits():
    tl = [
        "..kkk...",
        ".kwwwk..",
        "kwwvwvk.",
        "kwwwvvk.",
        "kvwvkk..",
        ".kkk....",
        "........",
        "........",
    ]
    tr = [row[::-1] for row in tl]
    bl = [
        "........",
        "........",
        "..k.k...",
        ".kvkvk..",
        "kwvvvvk.",
        "kvvvlk..",
        ".kllk...",
        "..kk....",
    ]
    br = [row[::-1] for row in bl]
    artlib.write_sprite("spr_eggbits", [tl, tr, br, bl], (0, 0), "box", """
The bits of an egg's shell when it hatches: frame 0 the top left, 1 the top right, 2 the bottom right,
3 the bottom left, each flying off its way. 8 x 8, origin 0 0; they fly as shards, no mask needed.""")


def fire_frame(t):
    c = Canvas(16, 32)
    # A teardrop of flame with its tail behind (left); the core flickers.
    wob = (0, 1, 0, -1)[t]
    c.disc(9.5, 20.5, 5, 4.5, light="y", mid="o", dark="O")
    for i in range(6):
        cx = 5 - i * 0.8
        r = 3.3 - i * 0.55
        if r <= 0.4:
            break
        c.disc(cx, 20.5 + wob * (i % 2) - (i * 0.3), r, r * 0.9, light="o", mid="O", dark="r", only_empty=True)
    c.disc(10.5, 20 + (t % 2) * 0.5, 2.5, 2.2, light="w", mid="y", dark="y")
    c.outline("R", diagonal=False)
    return c.rows()


def fire():
    artlib.write_sprite("spr_tibbofire", [fire_frame(t) for t in range(4)], (8, 0), "box", """
The red dinosaur's fire: a flame flying right with its tail flickering behind it, four frames.
16 x 32 with the origin 8 0, drawn at the dinosaur's own x and y, so the flame (rows 15 to 26) leaves
from its mouth's height; the mask is the flame's own tight box. Mirrored when it flies left.""")


def main():
    rides()
    tongue()
    tongue_mask()
    wings()
    eggbits()
    fire()


if __name__ == "__main__":
    main()
