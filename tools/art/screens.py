#!/usr/bin/env python3
"""Draws the three screens that stop a level:

- spr_viewcover: the dark cover of the whole view. The level start card lays it over
  the room at full strength; the pause menu lays it at a fifth to dim the frozen picture.
  A deep night blue, a shade lighter in the middle, dithered so the steps never band.
- spr_pimostart: the start card's call to go, in chunky gold capitals like the logo's.
- spr_pause: the pause menu's board, with and without its "PAUSE" ribbon.
- spr_messagebox: the message box, a navy panel with a gold-studded rim and a speech
  bubble at its right end.

Everything is drawn in palette letters; the few extra night blues are each sprite's own.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from glyphs import bold  # noqa: E402

VIEW_W, VIEW_H = 384, 216

# Night blues of the covers and panels, darkest first.
NIGHT = {"1": "#080a14", "2": "#0e1222", "3": "#141a30", "4": "#1a223e", "5": "#232e52", "6": "#34426e"}

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def viewcover():
    """Lighter in the middle, darker toward the corners, in four dithered steps."""
    shades = "1234"
    rows = []
    cx, cy = VIEW_W / 2, VIEW_H / 2 - 8
    for y in range(VIEW_H):
        row = []
        for x in range(VIEW_W):
            dx, dy = (x + 0.5 - cx) / (VIEW_W * 0.62), (y + 0.5 - cy) / (VIEW_H * 0.62)
            d = min(1.0, (dx * dx + dy * dy) ** 0.5)
            v = (1 - d) * (len(shades) - 1)
            base = int(v)
            frac = v - base
            step = 1 if frac * 16 > BAYER4[y % 4][x % 4] + 0.5 else 0
            row.append(shades[min(len(shades) - 1, base + step)])
        rows.append("".join(row))
    return rows


# The bold G reads as a 6 once it is this big and shaded; the title's G is squarer and open at the top.
TITLE_SHAPES = {
    "G": [".#####", "##....", "##....", "##.###", "##..##", "##..##", ".#####"],
}


def word_face(text, cell):
    """The pixels of a word in the bold letters, each letter pixel a cell x cell block."""
    face = set()
    x0 = 0
    for ch in text:
        if ch == " ":
            x0 += 3 * cell
            continue
        rows = TITLE_SHAPES.get(ch) or bold(ch)[:7]
        for gy, r in enumerate(rows):
            for gx, c in enumerate(r):
                if c == "#":
                    for py in range(cell):
                        for px in range(cell):
                            face.add((x0 + gx * cell + px, gy * cell + py))
        # Letters are as wide as their shape; one cell apart.
        used = max((gx for r in rows for gx, c in enumerate(r) if c == "#"), default=0) + 1
        x0 += (used + 1) * cell
    return face, x0 - cell, 7 * cell


def gold_word(face, fw, fh, w, h, depth=2):
    """A word's face in gold, lit from the top left, on a deep side, outlined; centred in w x h."""
    ox, oy = (w - fw - depth) // 2, (h - fh - depth) // 2
    face = {(x + ox, y + oy) for (x, y) in face}
    c = Canvas(w, h)
    for d in range(depth, 0, -1):
        for (x, y) in face:
            c.set(x + d, y + d, "R" if d == depth else "O")
    top, bottom = oy, oy + fh - 1
    for (x, y) in face:
        t = (y - top) / max(1, bottom - top)
        ch = "y" if t < 0.34 else "o" if t < 0.72 else "Y"
        if (x - 1, y) not in face or (x, y - 1) not in face:
            ch = "w" if t < 0.5 else "y"
        elif (x + 1, y) not in face or (x, y + 1) not in face:
            ch = "Y" if t < 0.72 else "O"
        c.set(x, y, ch)
    c.outline("k", diagonal=True)
    return c.rows()


def title_frames():
    words = ["LET'S GO!", "LOS GEHT'S!", "C'EST PARTI !"]
    faces = [word_face(wd, 2) for wd in words]
    w = max(fw for (_, fw, _) in faces) + 2 + 4
    h = max(fh for (_, _, fh) in faces) + 2 + 4
    w += w % 2
    return [gold_word(f, fw, fh, w, h) for (f, fw, fh) in faces], w, h


def rounded_panel(c, x, y, w, h, fill, light, dark, radius=3):
    """A rounded rectangle: a light rim on the top and left, a dark one on the bottom and right."""
    for yy in range(h):
        for xx in range(w):
            # Cut the corners on a small circle.
            cxr = min(xx, w - 1 - xx)
            cyr = min(yy, h - 1 - yy)
            if cxr < radius and cyr < radius:
                ddx, ddy = radius - cxr - 0.5, radius - cyr - 0.5
                if ddx * ddx + ddy * ddy > radius * radius:
                    continue
            edge_tl = xx <= 1 or yy <= 1
            edge_br = xx >= w - 2 or yy >= h - 2
            ch = fill
            if edge_br:
                ch = dark
            if edge_tl and not (edge_br and (xx >= w - 2 and yy <= 1 or yy >= h - 2 and xx <= 1)):
                ch = light
            c.set(x + xx, y + yy, ch)


def letters(text, ch="w"):
    """Bold capitals of the game font as rows, one column apart."""
    out = [""] * 7
    for i, t in enumerate(text):
        rows = bold(t)[:7]
        used = max((gx for r in rows for gx, c in enumerate(r) if c == "#"), default=0) + 1
        for y in range(7):
            out[y] += rows[y][:used].replace("#", ch) + ("." if i < len(text) - 1 else "")
    return out


def pause_board(ribbon, disc=False):
    w, h = 120, 80
    c = Canvas(w, h)
    rounded_panel(c, 1, 1, w - 2, h - 2, "5", "6", "3", radius=5)
    # A recessed field for the two entries (drawn at 29 and 56 of the board), darker than the board;
    # the save board's holds three entries from 24 of the board down, under its disc badge.
    top = 23 if ribbon else 20 if disc else 12
    rounded_panel(c, 8, top, w - 16, 73 - top, "3", "2", "4", radius=3)
    if disc:
        badge = artlib.load_sprite(os.path.join(artlib.SPRITES, "spr_saver.sprite")).frames[0]
        c.stamp(badge, (w - 16) // 2, 2)
        c.outline("k")
        for (sx, sy) in [(4, 4), (w - 7, 4), (4, h - 7), (w - 7, h - 7)]:
            c.stamp(["yo", "oY"], sx, sy)
        return c.rows()
    # Gold studs in the corners hold the board together.
    for (sx, sy) in [(4, 4), (w - 7, 4), (4, h - 7), (w - 7, h - 7)]:
        c.stamp(["yo", "oY"], sx, sy)
    if ribbon:
        # A red ribbon across the top with the word in white, its ends folded behind the board.
        c.rect(14, 4, w - 28, 15, "r")
        c.rect(14, 4, w - 28, 2, "f")
        c.rect(14, 17, w - 28, 2, "R")
        for i in range(4):
            c.rect(10 - i, 6 + i, 4, 11 - 2 * i, "R")
            c.rect(w - 14 + i, 6 + i, 4, 11 - 2 * i, "R")
        word = letters("PAUSE")
        ww = len(word[0])
        x0 = (w - ww) // 2
        c.stamp([r.replace("w", "R") for r in word], x0 + 1, 9)
        c.stamp(word, x0, 8)
    # A thin line of dots between the two entries.
    for x in range(30, w - 29, 4):
        c.set(x, 48, "5")
    c.outline("k")
    return c.rows()


def speech_bubble():
    """30 x 26: a round white bubble lit from the top left, its tail down to the left, three dots."""
    c = Canvas(30, 26)
    c.disc(15, 10, 13.5, 9.5, light="w", mid="v", dark="l")
    for i in range(6):
        c.rect(7 - i // 2, 17 + i, 4 - i // 2, 1, "v" if i < 4 else "l")
    for k in range(3):
        c.rect(8 + 6 * k, 9, 3, 3, "n")
        c.set(8 + 6 * k, 9, "m")
    c.set(8, 4, "w"), c.set(9, 3, "w"), c.set(11, 2, "w")
    c.outline("k")
    return c.rows()


def messagebox():
    w, h = 288, 54
    c = Canvas(w, h)
    rounded_panel(c, 1, 1, w - 2, h - 2, "4", "6", "2", radius=4)
    # The text field: lines are typed from 6 pixels in, 210 pixels wide.
    rounded_panel(c, 3, 3, 220, h - 6, "3", "2", "5", radius=2)
    # The end panel with a speech bubble, so the box reads as somebody talking.
    rounded_panel(c, 228, 5, 55, h - 10, "5", "4", "3", radius=3)
    c.stamp(speech_bubble(), 228 + (55 - 30) // 2, 5 + (h - 10 - 26) // 2)
    for (sx, sy) in [(4, 4), (w - 7, 4), (4, h - 7), (w - 7, h - 7)]:
        c.stamp(["yo", "oY"], sx, sy)
    c.outline("k")
    return c.rows()


def main():
    artlib.write_sprite("spr_viewcover", [viewcover()], (0, 0), "box", """
The cover of the whole view, a night blue a shade lighter in the middle. The level start
card draws it over the frozen room at full strength; the pause menu at a fifth, to dim the
frozen picture. 384 x 216, the play view; origin 0 0 at the view's top left. Never tested
for collisions.""", palette=NIGHT)
    frames, w, h = title_frames()
    artlib.write_sprite("spr_pimostart", frames, (w // 2, h // 2), "box", f"""
The level start card's call to go in chunky gold capitals: frame 0 "LET'S GO!" (English and
every language without its own), frame 1 "LOS GEHT'S!", frame 2 "C'EST PARTI !" (French).
{w} x {h} holds the longest call; origin at the middle, since the card centres it at
(196, 31) of the view.""")
    artlib.write_sprite("spr_pause", [pause_board(False), pause_board(True), pause_board(False, True)], (60, 44),
                        "box", """
The menus' board: frame 0 plain (the title menus), frame 1 with its red "PAUSE" ribbon (the
pause menu), frame 2 with the save spot's disc badge over a field for three entries (the save
menu). 120 x 80; origin 60 44 at its middle, where the menu centres it (190, 100 of the
view), so the entries at 85 and 112 sit in its recessed field under the ribbon.""", palette=NIGHT)
    artlib.write_sprite("spr_messagebox", [messagebox()], (0, 0), "box", """
The message box: a navy panel whose recessed field holds four lines of the message font,
typed from 6 pixels in and 210 pixels wide, and a speech bubble at its right end. 288 x 54,
centred across the play view when drawn with its top left at (48, 39); origin 0 0.""", palette=NIGHT)


if __name__ == "__main__":
    main()
