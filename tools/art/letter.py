#!/usr/bin/env python3
"""Draws the letter of the intro and the things around it.

- bg_letter_en, bg_letter_fr, bg_letter_de: the letter Pimo finds, one per language, lying
  on a wooden table. The room is 384 x 578 and the view follows the letter object 24
  pixels below it, so rows 120 to 578 are what the player ever sees: the sheet fills that
  band, left of the scroll keys at x 336. Ink is the shared dark blue on warm paper, in
  the thin letter shapes of the message font, 12-pixel lines: readable at 384 x 216.
- spr_letterup, spr_letterdown: the scroll arrows, wooden keys with a paper-white arrow.
- spr_letterok: the green OK sign shown once the letter is read to its end.
- spr_introletter: the letter as it lies on the path of the intro walk.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from glyphs import mono  # noqa: E402

W, H = 384, 578
SHEET = (14, 126, 310, 446)       # x, y, w, h of the paper
TEXT_X, TEXT_W = 30, 278
LINE = 13
INK = "Z"

PAPER = "#fbf1d6"
PAPER_WARM = "#f3e2b8"
PAPER_EDGE = "#d9bf8c"
CREASE = "#e6d0a0"
CREASE_LIT = "#fff9ea"
WOOD = ["#b4733e", "#9c6034", "#87502c"]
WOOD_GAP = "#5a2c22"

# The letter in each language: paragraphs; "" is an empty line, a line starting with ">"
# is set flush right (the signature), "#map" is the sketch of the way.
TEXTS = {
    "en": [
        "Dear Pimo,",
        "",
        "I write to you from the old tower on the far side of the island. Strange days have "
        "come: the creatures of the woods have turned wild, the paths are blocked and the "
        "bridges fell into the sea in a single night.",
        "",
        "There is nobody else I can trust with this. Cross the island, follow the paths from "
        "land to land, and come to the tower before it is too late.",
        "",
        "But do not set out unprepared! Learn to jump and to duck, to pull things out of the "
        "ground and to use what the blocks hold. The little training ground behind your house "
        "will show you how.",
        "",
        "Be brave. The whole island is counting on you.",
        "",
        ">Your old friend,",
        ">Grandpa Tavi",
        "",
        "P.S. I drew you the way. Keep it with you!",
        "#map",
    ],
    "fr": [
        "Cher Pimo,",
        "",
        "Je t'ecris depuis la vieille tour, de l'autre cote de l'ile. D'etranges jours sont "
        "arrives : les creatures des bois sont devenues sauvages, les chemins sont barres et "
        "les ponts sont tombes dans la mer en une seule nuit.",
        "",
        "Il n'y a personne d'autre a qui je puisse confier cela. Traverse l'ile, suis les "
        "chemins de pays en pays, et rejoins la tour avant qu'il ne soit trop tard.",
        "",
        "Mais ne pars pas sans t'y preparer ! Apprends a sauter et a te baisser, a tirer les "
        "choses du sol et a te servir de ce que cachent les blocs. Le petit terrain "
        "d'entrainement derriere ta maison te montrera comment.",
        "",
        "Sois courageux. Toute l'ile compte sur toi.",
        "",
        ">Ton vieil ami,",
        ">Grand-pere Tavi",
        "",
        "P.S. Je t'ai dessine le chemin. Garde-le sur toi !",
        "#map",
    ],
    "de": [
        "Lieber Pimo,",
        "",
        "ich schreibe dir aus dem alten Turm auf der anderen Seite der Insel. Seltsame Tage "
        "sind gekommen: Die Tiere der Waelder sind wild geworden, die Wege sind versperrt und "
        "die Bruecken sind in einer einzigen Nacht ins Meer gestuerzt.",
        "",
        "Es gibt niemanden sonst, dem ich das anvertrauen kann. Durchquere die Insel, folge "
        "den Wegen von Land zu Land und komm zum Turm, bevor es zu spaet ist.",
        "",
        "Aber zieh nicht unvorbereitet los! Lerne zu springen und dich zu ducken, Dinge aus "
        "dem Boden zu ziehen und zu nutzen, was die Bloecke bergen. Der kleine Uebungsplatz "
        "hinter deinem Haus zeigt dir, wie es geht.",
        "",
        "Sei mutig. Die ganze Insel zaehlt auf dich.",
        "",
        ">Dein alter Freund,",
        ">Opa Tavi",
        "",
        "P.S. Ich habe dir den Weg gezeichnet. Behalte ihn bei dir!",
        "#map",
    ],
}


def glyph(ch):
    rows = mono(ch)
    return rows + ["." * len(rows[0])] * (9 - len(rows))


def text_width(s):
    return sum(4 if c == " " else len(glyph(c)[0]) + 1 for c in s)


def wrap(paragraph):
    lines, line = [], ""
    for word in paragraph.split(" "):
        test = word if not line else line + " " + word
        if text_width(test) > TEXT_W and line:
            lines.append(line)
            line = word
        else:
            line = test
    lines.append(line)
    return lines


def ink_rows(s):
    """One line of text as 9 rows of ink on transparency."""
    g = artlib.grid(text_width(s), 9)
    x = 0
    for c in s:
        if c == " ":
            x += 4
            continue
        rows = glyph(c)
        for y, r in enumerate(rows):
            for dx, p in enumerate(r):
                if p == "#":
                    g[y][x + dx] = INK
        x += len(rows[0]) + 1
    return artlib.to_rows(g)


def wood_layers():
    out = []
    for k, y in enumerate(range(0, H, 24)):
        out.append(f"rect 0 {y} {W} 24 {WOOD[k % 3]}")
        out.append(f"rect 0 {y + 23} {W} 1 {WOOD_GAP}")
    # Grain: short darker streaks, placed the same on every run of the generator.
    for k in range(60):
        x = (k * 97) % (W - 40)
        y = (k * 53) % H
        out.append(f"rect {x} {y - y % 24 + 6 + (k % 3) * 5} {24 + (k % 4) * 6} 1 {WOOD_GAP}")
    return out


def sheet_layers():
    x, y, w, h = SHEET
    out = [
        f"rect {x + 4} {y + 4} {w} {h} #3c1e18",    # shadow on the table, down and right
        f"rect {x - 1} {y - 1} {w + 2} {h + 2} {PAPER_EDGE}",
        f"rect {x} {y} {w} {h} {PAPER}",
        f"rect {x} {y + h - 6} {w} 6 {PAPER_WARM}",
        f"rect {x + w - 4} {y} 4 {h} {PAPER_WARM}",
    ]
    # Folded in three: each crease a shaded line with a lit line above it.
    for fy in (y + h // 3, y + 2 * h // 3):
        out.append(f"rect {x} {fy - 1} {w} 1 {CREASE_LIT}")
        out.append(f"rect {x} {fy} {w} 1 {CREASE}")
    return out


def seal_sprite():
    """The red wax seal at the foot of the letter, 24 x 24, with a T pressed in."""
    c = Canvas(24, 24)
    c.disc(12, 12, 11, light="f", mid="r", dark="R")
    c.disc(12, 12, 7.5, light="R", mid="r", dark="f")
    c.rect(8, 8, 8, 2, "R")
    c.rect(11, 8, 2, 8, "R")
    c.set(7, 5, "w")
    c.set(6, 6, "w")
    c.outline("k")
    return c.rows()


def text_layers(lang):
    out = []
    y = SHEET[1] + 16
    right = TEXT_X + TEXT_W
    seal_y = None
    for para in TEXTS[lang]:
        if para == "":
            y += LINE // 2
            continue
        if para == "#map":
            out.append(f"sprite spr_lettermap {(SHEET[0] * 2 + SHEET[2] - MAP_W) // 2} {y + 4}")
            y += MAP_H + 8
            continue
        if para.startswith(">") and seal_y is None:
            seal_y = y - 4
        flush_right = para.startswith(">")
        for line in wrap(para[1:] if flush_right else para):
            rows = ink_rows(line)
            x = right - len(rows[0]) - 36 if flush_right else TEXT_X
            out.append(f"rows {x} {y}")
            out.extend(rows)
            y += LINE
    if y + 4 > SHEET[1] + SHEET[3]:
        raise SystemExit(f"letter.py: the {lang} letter runs off the sheet ({y})")
    out.append(f"sprite spr_letterseal {right - 26} {seal_y}")
    return out


def write_letter(lang, name):
    lines = [
        f"// The intro's letter in {name}: a folded sheet on a wooden table, the room's picture",
        "// in rm_letter. Rows 120 and below are the part the view can show.",
        "// Generated by tools/art/letter.py; edit the generator, not this file.",
        f"size {W} {H}",
    ]
    lines += wood_layers() + sheet_layers() + text_layers(lang)
    with open(os.path.join(artlib.BACKGROUNDS, f"bg_letter_{lang}.bg"), "w") as f:
        f.write("\n".join(lines) + "\n")


MAP_W, MAP_H = 200, 84


def map_sketch():
    """The way to the tower in ink: the island's coast, the sea's waves, a dotted path from
    the house on the left over hills to the tower on the right, marked with a cross."""
    import math
    c = Canvas(MAP_W, MAP_H)
    cx, cy, rx, ry = MAP_W / 2, MAP_H / 2 + 2, MAP_W / 2 - 14, MAP_H / 2 - 12
    for a in range(720):
        t = a / 720 * 2 * math.pi
        wob = 1 + 0.08 * math.sin(5 * t) + 0.05 * math.sin(11 * t + 1)
        c.set(int(cx + rx * wob * math.cos(t)), int(cy + ry * wob * math.sin(t)), INK)
    for (wx, wy) in [(6, 10), (170, 8), (10, 80), (178, 84), (96, 4)]:
        for k in range(6):
            c.set(wx + k, wy + (1 if k in (1, 2) else 0) - (1 if k in (4,) else 0), INK)
    # The path: dots every 4 pixels along a gentle wave from the house to the tower.
    for k in range(0, 120, 4):
        x = 40 + k
        y = int(cy + 8 * math.sin(k / 19))
        c.set(x, y, INK)
        c.set(x + 1, y, INK)
    house = ["..#..", ".#.#.", "#...#", "#.#.#", "#####"]
    tower = ["#.#.#", "#####", ".#.#.", ".#.#.", ".#.#.", ".#.#.", ".###."]
    hill = ["...##...", "..#..#..", ".#....#.", "#......#"]
    c.stamp([r.replace("#", INK) for r in house], 32, int(cy) - 6)
    c.stamp([r.replace("#", INK) for r in tower], 162, int(cy) - 12)
    c.stamp([r.replace("#", INK) for r in hill], 80, int(cy) - 16)
    c.stamp([r.replace("#", INK) for r in hill], 110, int(cy) + 6)
    cross = ["r...r", ".r.r.", "..r..", ".r.r.", "r...r"]
    c.stamp(cross, 170, int(cy) - 22)
    return c.rows()


def wooden_key(arrow):
    """A 32 x 32 wooden key like the table, lit from the top left, with a paper arrow."""
    c = Canvas(32, 32)
    c.rect(1, 1, 30, 30, "d")
    c.rect(1, 1, 29, 29, "b")
    c.rect(1, 1, 30, 2, "e")
    c.rect(1, 1, 2, 30, "e")
    c.rect(1, 29, 30, 2, "E")
    c.rect(29, 1, 2, 30, "E")
    for (x, y) in [(1, 1), (30, 1), (1, 30), (30, 30)]:
        c.set(x, y, ".")
    rows = []
    for yy in range(8):
        rows.append("".join("#" if abs(xx - 7) <= yy else "." for xx in range(15)))
    body = rows + ["." * 5 + "#####" + "." * 5] * 5
    if arrow == "down":
        body = list(reversed(body))
    x0, y0 = (32 - 15) // 2, (32 - len(body)) // 2
    c.stamp([r.replace("#", "E") for r in body], x0 + 1, y0 + 1)
    c.stamp([r.replace("#", "v") for r in body], x0, y0)
    c.outline("k")
    return c.rows()


OK_LETTERS = [
    ".####..##...##",
    "##..##.##..##.",
    "##..##.##.##..",
    "##..##.####...",
    "##..##.##.##..",
    "##..##.##..##.",
    ".####..##...##",
]


def ok_sign():
    """A 32 x 32 round green sign with OK on it, the look of the play buttons."""
    c = Canvas(32, 32)
    c.disc(16, 16, 15.5, light="h", mid="H", dark="H")
    c.disc(16, 15.5, 13.5, light="a", mid="g", dark="h")
    for (x, y) in [(8, 7), (9, 6), (10, 5), (11, 5), (7, 8), (7, 9)]:
        c.set(x, y, "w")
    c.stamp([r.replace("#", "H") for r in OK_LETTERS], 10, 13)
    c.stamp([r.replace("#", "w") for r in OK_LETTERS], 9, 12)
    c.outline("k")
    return c.rows()


def path_letter():
    """16 x 12: the envelope on the path, its flap lit, a red seal in the middle."""
    c = Canvas(16, 12)
    c.rect(1, 1, 14, 10, "v")
    c.rect(1, 1, 14, 1, "w")
    c.rect(1, 1, 1, 10, "w")
    c.rect(14, 1, 1, 10, "l")
    c.rect(1, 10, 14, 1, "l")
    for i in range(7):
        c.set(1 + i, 1 + i * 5 // 7, "l")
        c.set(14 - i, 1 + i * 5 // 7, "l")
    c.rect(7, 5, 2, 2, "r")
    c.set(7, 5, "f")
    c.outline("k")
    return c.rows()


def main():
    artlib.write_sprite("spr_letterup", [wooden_key("up")], (0, 0), "box",
                        "The letter's scroll-up key, drawn at x 336 and view y + 140 where its touch key\n"
                        "lies. 32 x 32, origin 0 0, like the on-screen keys.")
    artlib.write_sprite("spr_letterdown", [wooden_key("down")], (0, 0), "box",
                        "The letter's scroll-down key, drawn at x 336 and view y + 180 where its touch key\n"
                        "lies. 32 x 32, origin 0 0, like the on-screen keys.")
    artlib.write_sprite("spr_letterok", [ok_sign()], (0, 0), "box",
                        "The sign in place of the down key once the letter is read to its end: a fresh\n"
                        "press there goes on. 32 x 32, origin 0 0.")
    artlib.write_sprite("spr_letterseal", [seal_sprite()], (0, 0), "box",
                        "The wax seal under the letter's signature; only the letter pictures use it.\n"
                        "24 x 24, origin 0 0.")
    artlib.write_sprite("spr_introletter", [path_letter()], (8, 11), "box",
                        "The letter lying on the path of the intro walk. 16 x 12, origin at the middle of\n"
                        "its bottom edge so it sits on the ground where it is placed.")
    artlib.write_sprite("spr_lettermap", [map_sketch()], (0, 0), "box",
                        "The sketch of the way under the letter's postscript; only the letter pictures use\n"
                        "it. 200 x 84, origin 0 0.")
    for lang, name in (("en", "English"), ("fr", "French"), ("de", "German")):
        write_letter(lang, name)


if __name__ == "__main__":
    main()
