#!/usr/bin/env python3
"""Draws the ground walkers and what they leave: the plain walker `vrolket` and its winged, bubbled,
ball-shaped, parachuting and shoe-riding kin; the shelled walkers and every shell kind; the tall walker;
the ball thrower and its ball; the climber; the hopper; the caterpillar with its segments and flower.

Every walker faces right (a facing of -1 mirrors it about its middle), is lit from the top left and has a
dark outline. Families keep their colours: the vrolket kin are brown with a cream face, the shelled
walkers share one yellow skin under their shell's colour (green, red, sky blue for the fast one, steel for
the beetle, red with white spikes for the spiked one).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402

WALKER = """
16 x 16 with origin 8 0 at the middle of its top, as every walker: mirrored by its facing about its
middle, standing on ground whose top is Y at y = Y - 16. Mask box over the whole cell."""

SHELL_CELL = """
16 x 16 with origin 0 0 at the cell's top left: a walker at x leaves its shell at x - 8, on the same
cell. Mask box over the whole cell, so the shell lands, bounces off walls and hits by its cell."""


def write(name, frames, why, origin=(8, 0), mask="box"):
    artlib.write_sprite(name, [f.rows() if isinstance(f, Canvas) else f for f in frames], origin, mask, why)


def eyes(c, x0, y0, h=3, gap=3, pupil="k", white="w"):
    """Two eyes looking right: a white column with a dark pupil on its right."""
    for ex in (x0, x0 + gap):
        for dy in range(h):
            c.set(ex, y0 + dy, white)
            c.set(ex + 1, y0 + dy, pupil if dy > 0 else white)


def brows(c, x0, y0, gap=3):
    """Angry brows, low at the middle of the face."""
    for ex in (x0, x0 + gap):
        c.set(ex, y0, "k")
        c.set(ex + 1, y0 + 1 if ex == x0 else y0, "k")
    c.set(x0 + gap + 1, y0 - 1 + 1, "k")


# A walk is four steps: the front foot lifted and swinging, both planted wide, the back foot lifted,
# both planted again. Old two-step callers pass 0 and 2.
WALK = (0, 1, 2, 3)


def planted(step):
    return step % 2 == 1


def feet(c, step, y=14, left=3, right=10, light="b", mid="d", dark="E"):
    """Two feet at walk step `step` (0..3): 0 the front one lifted, 2 the back one, 1 and 3 both down
    and spread a pixel wider, as a stride lands."""
    lifts = {0: (0, 1), 1: (0, 0), 2: (1, 0), 3: (0, 0)}[step % 4]
    spread = 1 if planted(step) else 0
    for fx, up, dx in zip((left, right), lifts, (-spread, spread if step % 4 == 1 else 0)):
        c.disc(fx + dx + 1.5, y + 0.6 - up, 2.2, 1.3, light=light, mid=mid, dark=dark)


# ---------------------------------------------------------------- the vrolket kin

def vrolket_body(step, blink=False, y0=0):
    c = Canvas(16, 16)
    feet(c, step)
    y0 += 1 if planted(step) else 0     # the head sinks a pixel as a stride lands
    # The head: a wide brown dome over a cream face.
    c.disc(8, 6.6 + y0, 7.2, 5.6, light="e", mid="b", dark="d")
    c.disc(8.5, 11.2 + y0, 5.0, 2.4, light="s", mid="s", dark="t")
    c.set(4, 2 + y0, "e")
    c.set(3, 3 + y0, "e")
    if blink:
        for x in (7, 8, 10, 11):
            c.set(x, 7 + y0, "k")
    else:
        eyes(c, 7, 5 + y0, h=3, gap=3)
        c.set(6, 4 + y0, "k")
        c.set(7, 4 + y0, "k")
        c.set(11, 4 + y0, "k")
        c.set(12, 4 + y0, "k")
    # Two little fangs.
    c.set(9, 10 + y0, "w")
    c.set(12, 10 + y0, "w")
    c.outline("k")
    return c


def vrolket_flat():
    c = Canvas(16, 16)
    c.disc(8, 12.4, 7.4, 3.4, light="e", mid="b", dark="d")
    c.disc(8.5, 14.4, 5.4, 1.4, light="s", mid="s", dark="t")
    for x in (6, 7, 10, 11):
        c.set(x, 12, "k")
    c.set(4, 10, "e")
    c.outline("k")
    return c


WING_FOLDED = [
    ".kk...",
    "kwwk..",
    "kvwwk.",
    ".kvvk.",
    "..kk..",
]
WING_UP = [
    "kk....",
    "kwk...",
    "kwwk..",
    "kvwwk.",
    ".kvwwk",
    "..kvvk",
    "...kk.",
]
WING_DOWN = [
    "...kk.",
    "..kvvk",
    ".kvwwk",
    "kvwwk.",
    "kwwk..",
    "kwk...",
    "kk....",
]


def winged(c, wing, at):
    c = c.copy()
    c.stamp(wing, *at)
    return c


def vrolkets():
    write("spr_vrolket", [vrolket_body(s) for s in WALK], """
The plain walker: a brown dome of a head with a cream face, angry brows and two fangs, on two feet that
take turns: four steps, the head sinking as each lands.""" + WALKER)
    write("spr_vrolket_flat", [vrolket_flat()], """
The plain walker stomped flat: the head squashed to the ground, eyes shut.
16 x 16 with origin 8 0 like the walker, so the flat body takes its place; the art sits in its lowest
rows, where the walker's feet were. Mask box: it lands by its cell.""")
    write("spr_paravrolket", [winged(vrolket_body(s), WING_FOLDED, (0, 3 + planted(s))) for s in WALK], """
The winged walker walking: the plain walker with a white wing folded on its back.""" + WALKER)
    write("spr_paravrolket2", [winged(vrolket_body(0), WING_UP, (0, 0)), winged(vrolket_body(0), WING_DOWN, (0, 5))], """
The winged walker hopping: its wing beats up and down.""" + WALKER)


def bubble_frame(t):
    c = Canvas(24, 24)
    inner = vrolket_body(2 * t)
    # The bubble: a pale ring, a faint tint inside, a highlight at the top left; it wobbles wider, then
    # taller.
    rx, ry = (11.0, 10.6) if t == 0 else (10.6, 11.0)
    for y in range(24):
        for x in range(24):
            dx, dy = (x + 0.5 - 12) / rx, (y + 0.5 - 12) / ry
            d = (dx * dx + dy * dy) ** 0.5
            if 0.86 <= d <= 1.0:
                c.set(x, y, "i" if dx + dy > 0.4 else "w" if dx + dy < -0.9 else "c")
            elif d < 0.86 and dx + dy < -0.95:
                c.set(x, y, "c")
    c.stamp(inner.rows(), 4, 4)
    c.set(5, 4, "w")
    c.set(4, 5, "w")
    c.set(6, 3, "w")
    c.set(17, 19, "v")
    c.set(18, 18, "v")
    return c


def bubblevrolket():
    write("spr_bubblevrolket", [bubble_frame(0), bubble_frame(1)], """
A plain walker caught in a bubble: a pale blue ring with a glint, the walker inside, wobbling.
24 x 24 with origin 4 4: the walker inside sits at the bubble's middle 16 x 16, so the instance's x, y
is that walker's top left; drawn at x + 8 - 8 * facing, it mirrors in place. Mask box over the bubble.""",
          origin=(4, 4))


def roundvrolket_body(step):
    c = Canvas(16, 16)
    feet(c, step, y=14, left=3, right=9)
    c.disc(8, 7.6, 6.2, 6.2, light="e", mid="b", dark="d")
    c.disc(9.6, 9.6, 3.6, 2.6, light="s", mid="s", dark="t")
    c.set(4, 3, "w")
    c.set(5, 3, "e")
    c.set(4, 4, "e")
    eyes(c, 8, 6, h=3, gap=3)
    c.set(10, 11, "k")
    c.set(11, 11, "k")
    c.outline("k")
    return c


def roundvrolket_stunned(t):
    """Rolled on its back: feet in the air, dizzy eyes."""
    c = Canvas(16, 16)
    c.disc(8, 9.4, 6.2, 5.8, light="e", mid="b", dark="d")
    c.disc(9.0, 11.4, 3.8, 2.4, light="s", mid="s", dark="t")
    for fx, up in ((4, t), (10, 1 - t)):
        c.disc(fx + 1, 2.4 + up, 1.6, 1.4, light="b", mid="d", dark="E")
    c.set(4, 6, "w")
    c.set(5, 6, "e")
    for ex in (7, 11):
        c.set(ex, 8, "k")
        c.set(ex + 1, 9, "k")
        c.set(ex, 10, "k")
        c.set(ex + 1, 8, "w")
        c.set(ex + 1, 10, "w")
    c.outline("k")
    return c


def parachute_frame(t):
    c = Canvas(16, 32)
    ball = roundvrolket_body(0)
    c.stamp(ball.rows(), 0, 16)
    sway = 1 if t else 0
    # The canopy: red and white panels, lit at the top left, with four cords down to the ball.
    c.disc(8 + sway * 0.6, 6.5, 7.6, 5.8, light="f", mid="r", dark="R")
    for y in range(13):
        for x in range(16):
            if y >= 7:
                if c.get(x, y) in ("f", "r", "R"):
                    c.set(x, y, ".")
            elif c.get(x, y) in ("f", "r", "R") and (x + sway) % 5 == 2:
                c.set(x, y, "w" if y < 4 else "v")
    c.outline("k")
    for (x0, x1) in ((2, 4), (6, 6), (10, 10), (14, 12)):
        for y in range(8, 17):
            f = (y - 8) / 8
            x = round(x0 + (x1 - x0) * f + sway * (1 - f))
            if c.get(x, y) == ".":
                c.set(x, y, "n")
    return c


def round_kin():
    write("spr_roundvrolket", [roundvrolket_body(s) for s in WALK], """
The ball-shaped walker: a round brown ball with a cream face and two feet.""" + WALKER)
    write("spr_roundvrolket_stun", [roundvrolket_stunned(0), roundvrolket_stunned(1)], """
The ball walker stunned on its back, kicking its feet in the air with dizzy eyes.
16 x 16 with origin 0 0 at the cell's top left, as the held things: the walker leaves it at x - 8, on
its own cell, and it is drawn at x + 8 - 8 * facing so that it mirrors in place. Mask box.""", origin=(0, 0))
    write("spr_roundvrolket_parachute", [parachute_frame(0), parachute_frame(1)], """
The ball walker sinking under a red and white parachute that sways.
16 x 32 with origin 8 16: the ball is the lower 16 x 16, placed like a walker's cell (it lands 16 pixels
above the ground's top); the canopy rises above it. Mask box over both.""", origin=(8, 16))


def skandip_head(rise):
    """The walker's head peeking out of its shoe, `rise` rows up from hiding."""
    c = Canvas(16, 16)
    head = vrolket_body(0).rows()
    # Only the top of the head shows above the shoe's rim, which is at the head picture's row 10.
    top = 10 - rise
    for y in range(top, 10):
        for x in range(16):
            ch = head[y - top][x]
            if ch != ".":
                c.set(x, y, ch)
    for x in range(16):
        if c.get(x, 9) not in (".", "k"):
            c.set(x, 9, "k")
    return c


def skandiphead():
    frames = [skandip_head(r) for r in (3, 6, 8, 6)]
    write("spr_skandiphead", frames, """
The shoe walker's head peeking out of its shoe: eyes first, up to its fangs, and down again.
16 x 16 with origin 8 0, drawn 8 pixels above the shoe's top over the shoe's middle; the head's art
ends at row 9, just above the shoe's rim. The shoe walker's box is the shoe's cell, not this.""")


# ---------------------------------------------------------------- the shelled walkers

SKIN = {"light": "y", "mid": "o", "dark": "Y"}
SHELLS = {
    "green": ("a", "g", "h"),
    "red": ("f", "r", "R"),
    "hyper": ("c", "i", "j"),
    "nebrid": ("l", "m", "n"),
    "drollek": ("f", "r", "R"),
}


def shell_dome(c, kind, cx=6.4, cy=8.6, rx=5.6, ry=4.8, seams=True):
    light, mid, dark = SHELLS[kind]
    c.disc(cx, cy, rx, ry, light=light, mid=mid, dark=dark)
    if seams:
        # Plate seams in the shell's light shade.
        for (x, y) in ((4, 6), (5, 7), (8, 6), (7, 7), (6, 8), (6, 9), (3, 10), (9, 10)):
            if c.get(x, y) in (mid, dark):
                c.set(x, y, light)
    # The pale rim under the dome.
    for x in range(int(cx - rx) + 1, int(cx + rx) + 1):
        c.set(x, int(cy + ry) - 1, "v")
        c.set(x, int(cy + ry), "l")


def plevrum_body(kind, step, spikes=False, beetle=False):
    c = Canvas(16, 16)
    feet(c, step, y=14, left=3, right=9, **SKIN)
    if beetle:
        # A steel beetle: a dark head under the front of its shell.
        c.disc(12, 9.8, 3.4, 3.2, light="m", mid="n", dark="n")
        c.set(13, 9, "w")
        c.set(13, 10, "w")
        c.set(14, 10, "k")
    else:
        c.disc(12.4, 5.4, 3.2, 3.4, **SKIN)
        c.rect(11, 8, 3, 4, "o")
        c.set(11, 8, "y")
        c.set(13, 4, "w")
        c.set(13, 5, "w")
        c.set(14, 5, "k")
        c.set(14, 4, "w")
        c.set(15, 7, "Y")
    shell_dome(c, kind, cy=8.4, rx=6.0, ry=5.2)
    if spikes:
        for (x, y) in ((2, 4), (5, 2), (8, 2), (11, 4)):
            c.set(x, y, "w")
            c.set(x, y + 1, "v")
            c.set(x + 1, y + 1, "v")
    c.outline("k")
    return c


def shell_frame(kind, turn, down=False, spikes=False):
    """A shell on its own: a dome seen from the side, its seams turning as it spins."""
    light, mid, dark = SHELLS[kind]
    c = Canvas(16, 16)
    if down:
        # Belly up: the pale underside on top, the dome below.
        c.disc(8, 10.4, 6.8, 4.8, light=light, mid=mid, dark=dark)
        c.disc(8, 7.6, 6.0, 2.2, light="w", mid="v", dark="l")
        if spikes:
            for x in (3, 7, 11):
                x = x + turn
                c.set(x, 15, "w")
                c.set(x, 14, "v")
                c.set(x + 1, 14, "v")
        for x in (5, 8, 11):
            x = min(13, x + turn)
            if c.get(x, 12) in (mid, dark):
                c.set(x, 12, light)
    else:
        c.disc(8, 10.0, 6.8, 7.0, light=light, mid=mid, dark=dark)
        for y in range(12, 16):
            for x in range(16):
                c.set(x, y, ".")
        seam = [4, 8, 12]
        for sx in seam:
            x = sx + turn - 1
            for y in range(5, 11):
                if c.get(x, y) in (mid, dark, light):
                    c.set(x, y, light if c.get(x, y) != light else mid)
        for x in range(1, 15):
            c.set(x, 11, "w" if x < 5 else "v")
            c.set(x, 12, "l")
        for x in range(2, 14):
            c.set(x, 13, "m")
        if spikes:
            for (x, y) in ((3, 3), (7, 2), (11, 3)):
                c.set(x, y, "w")
                c.set(x + 1, y + 1, "v")
                c.set(x, y + 1, "v")
    c.outline("k")
    return c


def shelled():
    for kind, name, what in (("green", "spr_plevrum", "The green shelled walker: a yellow turtle under a green shell. It walks off ledges."),
                             ("red", "spr_plevrum_red", "The red shelled walker, which turns back at ledges."),
                             ("hyper", "spr_plevrum_hyper", "The fast shelled walker under a sky-blue shell: it chases the player.")):
        write(name, [plevrum_body(kind, s) for s in WALK], what + WALKER)
        write(name.replace("plevrum", "shell").replace("spr_shell_", "spr_shell_") if False else shell_name(kind),
              [shell_frame(kind, t) for t in range(3)], f"""
The {kind} shell: its dome with the seams turning as it spins (frames 0..2) over a pale rim.""" + SHELL_CELL,
              origin=(0, 0))
        write(shell_name(kind) + "_down", [shell_frame(kind, 0, down=True)], f"""
The {kind} shell upside down, knocked from below: the pale belly up.""" + SHELL_CELL, origin=(0, 0))
    jumper = [winged(plevrum_body("green", 0), WING_UP, (1, 1)), winged(plevrum_body("green", 2), WING_DOWN, (1, 5))]
    write("spr_jumpingplevrum", jumper, """
The jumping shelled walker: the green one with a wing on its shell, beating as it bounces.""" + WALKER)
    write("spr_nebridbeetle", [plevrum_body("nebrid", s, beetle=True) for s in WALK], """
The beetle: a dark steel shell over a small dark head. Fire balls bounce off it.""" + WALKER)
    write("spr_shell_nebrid", [shell_frame("nebrid", t) for t in range(3)], """
The beetle's steel shell, spinning.""" + SHELL_CELL, origin=(0, 0))
    write("spr_shell_nebrid_down", [shell_frame("nebrid", 0, down=True)], """
The beetle's shell upside down.""" + SHELL_CELL, origin=(0, 0))
    write("spr_drollek", [plevrum_body("drollek", s, spikes=True) for s in WALK], """
The spiked walker: a red shell with white spikes that no one can stomp.""" + WALKER)
    write("spr_drollek_dead", [shell_frame("drollek", t, spikes=True, down=True) for t in range(3)], """
The spiked walker's shell, knocked over: it spins like any shell, spikes and all. Also its falling
body, drawn upright.""" + SHELL_CELL, origin=(0, 0))


def shell_name(kind):
    return {"green": "spr_shell", "red": "spr_shell_red", "hyper": "spr_shell_hyper"}[kind]


def shell_bump(t):
    c = Canvas(16, 16)
    r = 2 + 2 * t
    for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1)):
        n = r - (1 if dx and dy else 0)
        for k in range(max(0, n - 2), n + 1):
            c.set(8 + dx * k - (1 if dx < 0 else 0), 8 + dy * k - (1 if dy < 0 else 0), "y" if k == n else "w")
    if t < 2:
        c.disc(8, 8, 2.4 - t * 0.6, 2.4 - t * 0.6, light="w", mid="w", dark="y")
    c.outline("O" if t < 2 else "o")
    return c


# ---------------------------------------------------------------- the tall walker

def yomber_cap(c, y0=0):
    """The tall walker's top half: a red cap with white spots on a pale stalk."""
    c.rect(6, y0 + 10, 5, 6, "v")
    c.rect(6, y0 + 10, 1, 6, "w")
    c.rect(10, y0 + 10, 1, 6, "l")
    c.disc(8, y0 + 6.0, 7.4, 5.4, light="f", mid="r", dark="R")
    for (x, y) in ((4, 3), (5, 3), (4, 4), (9, 2), (10, 2), (12, 6), (12, 7), (7, 6)):
        c.set(x, y0 + y, "w")
    for x in range(2, 14):
        if c.get(x, y0 + 10) in ("r", "R", "f"):
            c.set(x, y0 + 10, "R")


def yomber_short(step, y0=0, c=None):
    c = c or Canvas(16, 16 + y0)
    feet(c, step, y=14 + y0, left=3, right=10, light="f", mid="r", dark="R")
    c.disc(8, y0 + 8.0, 6.8, 5.8, light="T", mid="A", dark="h")
    c.disc(8.8, y0 + 10.6, 4.2, 2.2, light="s", mid="s", dark="t")
    c.set(4, y0 + 4, "w")
    eyes(c, 7, y0 + 6, h=3, gap=3)
    c.set(6, y0 + 5, "k")
    c.set(12, y0 + 5, "k")
    return c


def yomber_tall(step):
    c = Canvas(16, 32)
    yomber_short(step, 16, c)
    yomber_cap(c, 0)
    # It carries its cap on its head: the stalk stands on the head's top.
    c.outline("k")
    return c


def yomber_flat():
    c = Canvas(16, 16)
    c.disc(8, 12.4, 7.4, 3.4, light="T", mid="A", dark="h")
    c.disc(8.5, 14.4, 5.0, 1.4, light="s", mid="s", dark="t")
    for x in (6, 7, 10, 11):
        c.set(x, 12, "k")
    c.outline("k")
    return c


def yombers():
    write("spr_yomber", [yomber_tall(s) for s in WALK], """
The tall walker: a teal walker carrying a tall red spotted cap on a pale stalk.
16 x 32 with origin 8 0 at the middle of its top; it lands by its height, 32 pixels above the ground's
top. Mask box over the whole picture. The first stomp knocks the cap off: the walker goes 16 pixels
down and shows spr_yomber2.""")
    short = [yomber_short(s).outline("k") for s in WALK]
    write("spr_yomber2", short, """
The tall walker with its cap knocked off: the teal walker alone, walking twice as fast.""" + WALKER)
    write("spr_yomber_sq", [yomber_flat()], """
The tall walker stomped flat at last.
16 x 16 with origin 8 0 like its short form; the art sits in the lowest rows. Mask box.""")
    m = Canvas(16, 16)
    m.rect(0, 0, 16, 16, "m")
    m.rect(1, 1, 14, 14, ".")
    write("spr_enemymask", [m], """
The box of a one-cell walker, used as the collision mask of a walker whose picture is bigger than its
box; never drawn. 16 x 16 with origin 8 0, as the walkers. Mask box.""")


# ---------------------------------------------------------------- the ball thrower and its ball

def spike_body(step, arms=0):
    """arms: 0 at its sides, 1 raised, 2 high over its head (the ball is drawn by itself)."""
    c = Canvas(16, 16)
    feet(c, step, y=14, left=3, right=10, light="a", mid="g", dark="h")
    c.disc(8, 8.2, 6.6, 6.2, light="a", mid="g", dark="h")
    c.disc(9.4, 10.4, 3.6, 3.0, light="w", mid="v", dark="l")
    c.set(4, 3, "w")
    for (x, y) in ((3, 7), (5, 11), (13, 5)):
        c.set(x, y, "h")
    eyes(c, 8, 4, h=3, gap=3)
    c.set(10, 9, "k")
    c.set(11, 10, "k")
    c.set(12, 9, "k")
    if arms == 0:
        c.disc(3.0, 10.6, 1.6, 1.6, light="a", mid="g", dark="h")
    elif arms == 1:
        c.disc(3.2, 4.6, 1.6, 1.8, light="a", mid="g", dark="h")
        c.disc(12.8, 4.2, 1.6, 1.8, light="a", mid="g", dark="h")
    else:
        c.disc(4.4, 1.6, 1.5, 1.6, light="a", mid="g", dark="h")
        c.disc(11.6, 1.6, 1.5, 1.6, light="a", mid="g", dark="h")
    c.outline("k")
    return c


def spikeball_frame(t):
    c = Canvas(16, 16)
    import math
    for i in range(8):
        a = (i * 45 + t * 22.5) * math.pi / 180
        for r, ch in ((5.2, "l"), (6.3, "w")):
            c.set(int(8 + r * math.cos(a)), int(8 - r * math.sin(a)), ch)
    c.disc(8, 8, 4.6, 4.6, light="w", mid="l", dark="m")
    c.set(6, 5, "w")
    c.set(6, 6, "w")
    c.outline("k")
    return c


def spikes():
    write("spr_spike", [spike_body(s) for s in WALK], """
The ball thrower: a round green creature with a white belly and a wide grin.""" + WALKER)
    write("spr_spike_throw", [spike_body(0, 0), spike_body(0, 1), spike_body(0, 2)], """
The ball thrower lifting its ball: arms at its sides, raised, and high over its head, where it holds
(the ball is the spikeball, 16 pixels above it).""" + WALKER)
    write("spr_spikeball", [spikeball_frame(0), spikeball_frame(1)], """
The thrown spiked ball: a steel ball with four spikes, turning.
16 x 16 with origin 0 0: its thrower at x makes it at x - 8, over its own cell. Mask box.""", origin=(0, 0))


# ---------------------------------------------------------------- the climber and the hopper

def vaskel_frame(t):
    """Seen from behind as it climbs, head up: a gold beetle with four legs that take turns."""
    c = Canvas(16, 16)
    a, b = ((0, 1), (0, 0), (1, 0), (1, 1))[t]     # each pair of legs reaches, then pulls
    legs = ((2, 4 + a), (13, 4 + b), (2, 11 + b), (13, 11 + a))
    for (x, y) in legs:
        c.rect(x, y, 2, 2, "d")
        c.set(x, y, "b")
    c.disc(8, 3.4, 3.4, 2.8, light="b", mid="d", dark="E")
    c.set(6, 2, "w")
    c.set(10, 2, "w")
    c.disc(8, 9.6, 5.4, 5.6, light="y", mid="o", dark="Y")
    for y in range(6, 15):
        if c.get(8, y) != ".":
            c.set(8, y, "Y")
    for (x, y) in ((5, 8), (6, 11), (10, 7), (11, 10)):
        c.set(x, y, "O")
    c.set(5, 6, "w")
    c.outline("k")
    return c


def oshmel_frame(t):
    c = Canvas(16, 16)
    if t == 0:
        # Crouched, ready to hop.
        c.disc(4.2, 14.0, 3.2, 1.8, light="f", mid="r", dark="R")
        c.disc(12.0, 14.2, 2.4, 1.6, light="f", mid="r", dark="R")
        c.disc(8, 9.4, 6.6, 5.0, light="f", mid="r", dark="R")
        c.disc(9.6, 11.6, 3.8, 2.2, light="w", mid="v", dark="l")
        eye_y = 5
    else:
        # In the air, legs stretched down.
        c.rect(3, 12, 2, 3, "r")
        c.rect(11, 12, 2, 3, "R")
        c.rect(2, 14, 3, 1, "R")
        c.rect(11, 14, 3, 1, "R")
        c.disc(8, 7.4, 6.4, 5.2, light="f", mid="r", dark="R")
        c.disc(9.6, 9.6, 3.8, 2.2, light="w", mid="v", dark="l")
        eye_y = 3
    for ex in (8, 11):
        c.disc(ex + 0.8, eye_y + 0.6, 1.6, 1.6, light="w", mid="w", dark="v")
        c.set(ex + 1, eye_y + 1, "k")
    c.set(4, eye_y + 2, "f")
    c.outline("k")
    return c


def climber_hopper():
    write("spr_vaskel", [vaskel_frame(t) for t in range(4)], """
The climber, seen from behind on its vine: a gold beetle with a brown head, four legs taking turns.
16 x 16 with origin 8 0; it is drawn upside down (flipped about its middle row) while it slides down
head first. Mask box.""")
    write("spr_oshmel_red", [oshmel_frame(0), oshmel_frame(1)], """
The hopper: a red frog-like ball with big eyes, crouched (frame 0) and in the air (frame 1).""" + WALKER)


# ---------------------------------------------------------------- the caterpillar

CALM = ("y", "o", "Y")
MAD = ("f", "r", "R")


def trenvo_head(mood, t, flower):
    light, mid, dark = mood
    c = Canvas(16, 16)
    feet(c, t, y=14, left=4, right=9, light="e", mid="b", dark="d")
    c.disc(8.4, 8.6, 6.2, 5.8, light=light, mid=mid, dark=dark)
    c.set(5, 4, "w")
    if mood is MAD:
        eyes(c, 9, 6, h=2, gap=3)
        c.set(8, 5, "k")
        c.set(9, 5, "k")
        c.set(13, 5, "k")
        c.set(12, 5, "k")
        for x in range(10, 14):
            c.set(x, 11, "k")
    else:
        eyes(c, 9, 6, h=3, gap=3)
        c.set(11, 11, "k")
        c.set(12, 11, "k")
        c.set(13, 10, "k")
    if flower:
        flower_on(c, 3, 0)
    c.outline("k")
    return c


def flower_on(c, x0, y0):
    """A little pink flower, its stem standing on the caterpillar's head."""
    for (dx, dy) in ((1, 0), (2, 0), (0, 1), (3, 1), (0, 2), (3, 2), (1, 3), (2, 3)):
        c.set(x0 + dx, y0 + dy, "f" if dy < 2 else "r")
    for (dx, dy) in ((1, 1), (2, 1), (1, 2), (2, 2)):
        c.set(x0 + dx, y0 + dy, "y" if (dx, dy) != (2, 2) else "o")
    c.set(x0 + 2, y0 + 4, "g")


def trenvo_segment(mood, t):
    light, mid, dark = mood
    c = Canvas(16, 16)
    feet(c, (0, 1, 2)[t], y=14, left=4, right=8, light="e", mid="b", dark="d")
    lift = (0, 1, 0)[t]
    c.disc(8, 9.6 - lift, 5.4, 5.0, light=light, mid=mid, dark=dark)
    c.set(5, 6 - lift, "w")
    for y in range(16):
        if c.get(10, y) == mid:
            c.set(10, y, dark)
    c.outline("k")
    return c


def trenvo_flower():
    c = Canvas(16, 16)
    flower_on(c, 5, 0)
    c.outline("k")
    # Drawn upside down as it falls from the head (and placed a cell lower): stored flipped, so that it
    # first shows the right way up where it sat.
    c.g = c.g[::-1]
    return c


def caterpillar():
    write("spr_trenvo", [trenvo_head(CALM, s, True) for s in WALK], """
The caterpillar's head, calm: a yellow face with a pink flower on top.""" + WALKER)
    write("spr_trenvo_mad", [trenvo_head(MAD, s, False) for s in WALK], """
The caterpillar's head, angry: red, with a scowl and no flower.""" + WALKER)
    write("spr_trenvo_body", [trenvo_segment(CALM, t) for t in range(3)], """
A calm caterpillar segment: a yellow ball on two feet, bobbing over three frames.""" + WALKER)
    write("spr_trenvo_madbody", [trenvo_segment(MAD, t) for t in range(3)], """
An angry caterpillar segment: the red one.""" + WALKER)
    write("spr_trenvo_flower", [trenvo_flower()], """
The flower knocked off the caterpillar's head, stored upside down: it falls as a body drawn upside down
a cell below the head, so it first shows upright where it sat.
16 x 16 with origin 8 0, as the head.""")


def bump_puff():
    artlib.write_sprite("spr_shellbump", [shell_bump(t).rows() for t in range(3)], (8, 8), "box", """
The spark of a shell bouncing off a wall: a yellow and white burst, three frames.
16 x 16 with origin 8 8 at its middle: it is made where the shell meets the wall. Mask box: it never
collides.""")


if __name__ == "__main__":
    vrolkets()
    bubblevrolket()
    round_kin()
    skandiphead()
    shelled()
    yombers()
    spikes()
    climber_hopper()
    caterpillar()
    bump_puff()
