#!/usr/bin/env python3
"""Draws spr_levelpreview, the little picture of a level on the level start card.

Frame 0 is the general picture (a meadow under a question block), frame 1 the roulette,
frames 2 to 5 the red, blue, yellow and green palaces, and frames 6 to 104 the levels 1 to
99. Each level is a scene of its kind (meadow, cave, water, castle, treetops, ghost house,
desert, snowfield) laid out on an 8-pixel grid, half the level's own, with the terrain,
blocks, pipes and coins placed by a dice seeded with the level's number, so no two look the
same; the hero stands near the left and a gold plate in the corner carries the number.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402
from glyphs import bold  # noqa: E402

W, H = 128, 72
COLS, ROWS = W // 8, H // 8

# The kinds of level, in the order the levels take them.
KINDS = ["meadow", "cave", "treetops", "water", "meadow", "desert", "ghost", "castle",
         "snow", "meadow", "cave", "treetops", "water", "desert", "snow", "castle"]

# Skies per kind: (top, bottom) palette letters, dithered between.
SKIES = {
    "meadow": ("i", "c"), "treetops": ("j", "i"), "desert": ("i", "y"), "snow": ("i", "c"),
    "cave": ("k", "Z"), "water": ("z", "Z"), "ghost": ("D", "k"), "castle": ("k", "n"),
}

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]

# 8 x 8 tiles, lit from the top left.
TILES = {
    "grass": ["aaaaaaaa", "gaagagag", "ghgghghg", "hbhbbhbh", "ebbebbeb", "bbdbbbdb", "bdbbdbbd", "dbbdbbdb"],
    "dirt": ["ebbebbeb", "bbdbbbdb", "bdbbdbbd", "dbbdbbdb", "bbbdbbeb", "bdbbbdbb", "dbbdbbbd", "bbdbdbbd"],
    "sand": ["yyyyyyyy", "yoyyoyyo", "ooyooooy", "oYooYooo", "ooooooYo", "oYoooooo", "ooooYooY", "YooYoooo"],
    "sandfill": ["ooooooYo", "oYoooooo", "ooooYooY", "YooYoooo", "oooooYoo", "ooYooooo", "YoooooYo", "ooooYooo"],
    "snow": ["wwwwwwww", "wvwwvwwv", "vvlvvvlv", "lmllmllm", "llmlllml", "mlllmlll", "lllmllml", "lmlllmll"],
    "snowfill": ["llmlllml", "mlllmlll", "lllmllml", "lmlllmll", "llllmlll", "mllllllm", "lmllmlll", "lllllmll"],
    "rock": ["lllllllk", "lmmmmmnk", "lmmmmmnk", "lmmmmmnk", "kkkkkkkk", "llllkllk", "mmmnkmmn", "nnnnknnn"],
    "cavefloor": ["xxxxxxxx", "zxzzxzzx", "zzZzzzZz", "ZzZZzZZz", "zZzzZzzZ", "ZZzZZZzZ", "zZZzZZZz", "ZZZZZZZZ"],
    "cavefill": ["zZzzZzzZ", "ZZzZZZzZ", "zZZzZZZz", "ZZZZZZZZ", "ZzZZzZZZ", "ZZZzZZzZ", "zZZZZZZZ", "ZZzZZzZZ"],
    "brick": ["ebbbkebb", "bbbdkbbd", "bdddkbdd", "kkkkkkkk", "bkebbbke", "dkbbbdkb", "dkbdddkb", "kkkkkkkk"],
    "stone": ["vlllkvll", "lllmklln", "lmmnklmn", "kkkkkkkk", "lkvlllkv", "nkllmnkl", "nklmmnkl", "kkkkkkkk"],
    "wood": ["eeeeeeek", "ebbbbbdk", "bddbbddk", "kkkkkkkk", "eeekeeee", "bbdkbbbb", "bddkbbdd", "kkkkkkkk"],
    "qblock": ["kkkkkkkk", "kwyyyyok", "kyokkoYk", "kyoookYk", "kyookoYk", "kyooooYk", "kyookoYk", "kkkkkkkk"],
    "coralfloor": ["yyoyyyoy", "oYoooYoo", "ooYoooYo", "YoooYooo", "oooYoooY", "YoooooYo", "oYoYoooo", "ooooYooo"],
    "lava": ["yoyyoyyo", "oOooOooO", "OrOOrOOr", "rRrrRrrR", "RrRRrRRr", "rRRrRRRr", "RRrRRrRR", "RRRRRRRR"],
    "leaf": ["aaaaaaaa", "agaagaga", "gghgghgg", "ghhghhgh", "hHhhHhhH", "HhHHhHHh", "kHkkHkkH", "kkkkkkkk"],
}

HERO = [
    "..kkkk..",
    ".kbbdbk.",
    "kfrrrrRk",
    "krsswksk",
    ".kssssk.",
    "kijjjzk.",
    ".kdkkdk.",
    ".kk..kk.",
]

COIN = [".kk.", "kyok", "kyYk", "kyYk", ".kk."]

# ---------------------------------------------------------------- the level's own art, made small

PALETTE = artlib.load_palette()


def nearest_letter(c):
    """The palette letter closest to an RGBA colour ('.' where it is transparent)."""
    if c[3] == 0:
        return "."
    return min(PALETTE, key=lambda k: sum((a - b) ** 2 for a, b in zip(PALETTE[k][:3], c[:3])))


def shrink(pixels, step, offset=0):
    """Every `step`-th pixel of an RGBA grid, as palette letters: the picture at 1 / step."""
    return ["".join(nearest_letter(row[x]) for x in range(offset, len(row), step))
            for row in pixels[offset::step]]


def sprite_rows(name, frame=0):
    s = artlib.load_sprite(os.path.join(artlib.SPRITES, name + ".sprite"), PALETTE)
    return artlib.frame_pixels(s, frame)


def ground_tile(col, row):
    img = artlib.load_background(os.path.join(artlib.BACKGROUNDS, "bg_ground.bg"), PALETTE)
    return [r[col * 16:(col + 1) * 16] for r in img[row * 16:(row + 1) * 16]]


# The level's sky picture at a third of its size, exactly the preview's width: its gradient, clouds and
# both rows of hills, as the level shows them behind the play. It repeats sideways like the sky itself,
# so a scene may start anywhere along it.
LEVEL_SKY = shrink(artlib.load_background(os.path.join(artlib.BACKGROUNDS, "bg_sky.bg"), PALETTE), 3, 1)


def level_sky(c, shift=0):
    for y in range(H):
        row = LEVEL_SKY[min(y, len(LEVEL_SKY) - 1)]
        for x in range(W):
            c.set(x, y, row[(x + shift) % len(row)])


# The level's grass top and earth (bg_ground's tiles for open ground above and plain earth), its
# question block and its coin, at half size on the preview's 8-pixel grid.
TILES["grass"] = shrink(ground_tile(2, 3), 2)
TILES["dirt"] = shrink(ground_tile(3, 3), 2)
TILES["qblock"] = shrink(sprite_rows("spr_questionblock"), 2)
COIN = [r for r in shrink(sprite_rows("spr_coin"), 2) if r.strip(".")]
COIN = [r[min(len(x) - len(x.lstrip(".")) for x in COIN):] for r in COIN]


def dithered_sky(c, top, bottom, y0=0, y1=H):
    """The top colour above, the bottom one below, dithered only across a band in between, so the
    sky stays calm instead of a checker all over."""
    mid = y0 + (y1 - y0) * 0.55
    band = min(12, (y1 - y0) * 0.4)
    for y in range(y0, y1):
        t = min(1.0, max(0.0, (y - (mid - band / 2)) / band))
        for x in range(W):
            c.set(x, y, bottom if t * 16 > BAYER4[y % 4][x % 4] + 0.5 else top)


def tile(c, name, tx, ty):
    c.stamp(TILES[name], tx * 8, ty * 8)


def cloud(c, x, y, w):
    h = max(5, w // 3)
    cc = Canvas(w, h)
    for i in range(3):
        cx = w * (0.25 + 0.25 * i)
        r = h * (0.55 if i == 1 else 0.42)
        cc.disc(cx, h - r, r, r, light="w", mid="w", dark="v")
    cc.rect(1, h - 2, w - 2, 2, "v")
    cc.outline("l")
    c.stamp(cc.rows(), x, y)


def hill(c, cx, base, r, light, mid, dark):
    hc = Canvas(2 * r + 2, r + 2)
    hc.disc(r + 1, r + 2, r, r, light=light, mid=mid, dark=dark)
    hc.outline("h")
    c.stamp(hc.rows(), cx - r - 1, base - r - 2)


def terrain_heights(rng, flat_start=3):
    """Ground height in tiles per column: steps up and down, a gap now and then."""
    hts = []
    h = 2
    col = 0
    while col < COLS:
        run = rng.randint(2, 5)
        if col < flat_start:
            run = flat_start - col
        elif rng.random() < 0.25 and col > 4 and col < COLS - 3:
            hts.extend([0] * 2)
            col += 2
            continue
        elif rng.random() < 0.6:
            h = max(1, min(4, h + rng.choice([-1, 1])))
        hts.extend([h] * run)
        col += run
    return hts[:COLS]


def ground(c, hts, top_tile, fill_tile):
    for tx, h in enumerate(hts):
        for k in range(h):
            ty = ROWS - 1 - k
            tile(c, top_tile if k == h - 1 else fill_tile, tx, ty)
        if h > 0:
            # A dark line where the ground meets an edge, so steps read at this size.
            left = hts[tx - 1] if tx > 0 else h
            right = hts[tx + 1] if tx + 1 < COLS else h
            for k in range(h):
                y0 = (ROWS - 1 - k) * 8
                for yy in range(8):
                    if left < h - k and k >= left:
                        c.set(tx * 8, y0 + yy, "k")
                    if right < h - k and k >= right:
                        c.set(tx * 8 + 7, y0 + yy, "k")
            c.rect(tx * 8, (ROWS - h) * 8 - 1, 8, 1, "k")


def hero(c, hts):
    tx = 1
    y = (ROWS - hts[tx]) * 8 - 8
    c.stamp(HERO, tx * 8, y - 1)


def coins(c, rng, hts, n):
    for _ in range(n):
        tx = rng.randrange(3, COLS - 1)
        h = hts[tx]
        y = (ROWS - h) * 8 - rng.choice([14, 22, 30])
        for i in range(rng.randint(1, 3)):
            if tx + i < COLS:
                c.stamp(COIN, (tx + i) * 8 + 2, y)


def blocks(c, rng, hts, kind):
    tx = rng.randrange(4, COLS - 3)
    h = max(hts[tx], hts[tx + 1], hts[tx + 2])
    ty = ROWS - h - 3
    if ty < 1:
        return
    pattern = rng.choice(["bqb", "qbq", "bbq", "q", "bqbqb"])
    tiles = {"b": "brick" if kind != "castle" else "stone", "q": "qblock"}
    for i, ch in enumerate(pattern):
        if tx + i < COLS:
            tile(c, tiles[ch], tx + i, ty)


def number_plate(c, n):
    digits = str(n)
    glyphs = [bold(d)[:7] for d in digits]
    widths = [max(x for r in g for x, ch in enumerate(r) if ch == "#") + 1 for g in glyphs]
    w = sum(widths) + (len(digits) - 1) + 6
    h = 13
    x0, y0 = 3, 3
    pc = Canvas(w, h)
    pc.rect(0, 0, w, h, "o")
    pc.rect(0, 0, w, 1, "y")
    pc.rect(0, 0, 1, h, "y")
    pc.rect(0, h - 1, w, 1, "Y")
    pc.rect(w - 1, 0, 1, h, "Y")
    x = 3
    for g, gw in zip(glyphs, widths):
        pc.stamp([r[:gw].replace("#", "O") for r in g], x + 1, 4)
        pc.stamp([r[:gw].replace("#", "w") for r in g], x, 3)
        x += gw + 1
    for (px, py) in [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]:
        pc.set(px, py, ".")
    pc.outline("k")
    c.stamp(pc.rows(), x0, y0)


def frame_border(c):
    """The picture's own frame: a dark line and a light bevel, so it reads as a window."""
    for x in range(W):
        c.set(x, 0, "k"), c.set(x, H - 1, "k")
        if 0 < x < W - 1:
            c.set(x, 1, "v")
            c.set(x, H - 2, "m")
    for y in range(H):
        c.set(0, y, "k"), c.set(W - 1, y, "k")
        if 0 < y < H - 1:
            c.set(1, y, "v")
            c.set(W - 2, y, "m")
    for (x, y) in [(0, 0), (W - 1, 0), (0, H - 1), (W - 1, H - 1)]:
        c.set(x, y, ".")


def scene_meadow(c, rng, snow=False, desert=False):
    top, bottom = SKIES["snow" if snow else "desert" if desert else "meadow"]
    if not (snow or desert):
        level_sky(c, rng.randrange(len(LEVEL_SKY[0])))
    else:
        dithered_sky(c, top, bottom)
    if desert:
        # A low sun and dunes far off.
        c.disc(W - 28, 20, 9, 9, light="y", mid="y", dark="o")
        for i in range(3):
            hill(c, rng.randrange(0, W), H - 16, rng.randint(14, 22), "y", "o", "Y")
    elif snow:
        for i in range(3):
            r = rng.randint(12, 22)
            hill(c, rng.randrange(0, W), H - 14, r, "w", "v", "l")
    if snow or desert:
        for i in range(rng.randint(2, 3)):
            cloud(c, rng.randrange(-8, W - 16), rng.randrange(4, 24), rng.randint(14, 22))
    hts = terrain_heights(rng)
    ground(c, hts, "snow" if snow else "sand" if desert else "grass",
           "snowfill" if snow else "sandfill" if desert else "dirt")
    if desert:
        for _ in range(2):
            tx = rng.randrange(4, COLS - 1)
            if hts[tx] > 0:
                cactus(c, tx * 8 + 2, (ROWS - hts[tx]) * 8)
    elif rng.random() < 0.8:
        tx = rng.randrange(6, COLS - 2)
        if hts[tx] > 0 and hts[tx + 1] == hts[tx]:
            pipe_at(c, tx, hts[tx], rng.randint(2, 3))
    blocks(c, rng, hts, "meadow")
    coins(c, rng, hts, 2)
    walker(c, rng, hts)
    if snow:
        for _ in range(40):
            c.set(rng.randrange(W), rng.randrange(H - 20), "w")
    hero(c, hts)


def pipe_at(c, tx, ground_h, height):
    top_ty = ROWS - ground_h - height
    x = tx * 8
    for y in range(top_ty * 8, (ROWS - ground_h) * 8):
        local = y - top_ty * 8
        if local < 5:
            row = ["kkkkkkkkkkkkkkkk", "kaaggggghhhhHHHk", "kagggggghhhhHHHk", "kagggggghhhhHHHk",
                   "kkkkkkkkkkkkkkkk"][local]
        else:
            row = ".kagggghhhhHHk.."
        for i, ch in enumerate(row):
            if ch != ".":
                c.set(x + i, y, ch)


def cactus(c, x, base):
    rows = [
        "..kk..",
        ".kagk.",
        "kkaghk",
        "kgaghk",
        "kkaghk",
        ".kaghk",
        ".kaghk",
        ".kkkk.",
    ]
    c.stamp(rows, x, base - len(rows))


def walker(c, rng, hts):
    tx = rng.randrange(5, COLS - 1)
    if hts[tx] == 0:
        return
    rows = [
        "..kkkk..",
        ".kbbbbk.",
        "kbwkbwkk",
        "kbbbbbdk",
        ".kdddddk",
        "kkk..kkk",
    ]
    c.stamp(rows, tx * 8, (ROWS - hts[tx]) * 8 - len(rows) - 1)


def scene_cave(c, rng):
    dithered_sky(c, "k", "Z")
    # A rocky ceiling.
    for tx in range(COLS):
        d = rng.choice([1, 1, 2])
        for k in range(d):
            tile(c, "cavefill" if k < d - 1 else "cavefloor", tx, k)
    # Hanging stalactites.
    for _ in range(5):
        x = rng.randrange(4, W - 4)
        for i in range(rng.randint(3, 7)):
            c.set(x, 16 + i, "z" if i < 3 else "Z")
    hts = terrain_heights(rng)
    ground(c, hts, "cavefloor", "cavefill")
    blocks(c, rng, hts, "cave")
    coins(c, rng, hts, 3)
    # Glints of crystal in the walls.
    for _ in range(12):
        c.set(rng.randrange(W), rng.randrange(H), "x")
    walker(c, rng, hts)
    hero(c, hts)


def scene_water(c, rng):
    dithered_sky(c, "x", "z", 0, 36)
    dithered_sky(c, "z", "Z", 36, H)
    # Rays of light from the surface.
    for i in range(4):
        x0 = rng.randrange(0, W)
        for y in range(6, 50):
            x = x0 + y // 3
            if 0 <= x < W and (x + y) % 3 == 0:
                c.set(x, y, "x")
    for x in range(W):
        c.set(x, 2, "c" if (x // 4) % 2 == 0 else "x")
        c.set(x, 3, "x")
    hts = [max(1, h) for h in terrain_heights(rng)]
    ground(c, hts, "coralfloor", "sandfill")
    # Seaweed swaying up from the floor.
    for _ in range(5):
        tx = rng.randrange(2, COLS)
        base = (ROWS - hts[tx]) * 8
        x = tx * 8 + 3
        for i in range(rng.randint(6, 14)):
            xx = x + (1 if (i // 3) % 2 else 0)
            c.set(xx, base - 1 - i, "g" if i % 2 else "h")
            c.set(xx + 1, base - 1 - i, "H")
    # A fish and bubbles.
    fx, fy = rng.randrange(40, W - 20), rng.randrange(12, 34)
    c.stamp(["..kkk..k", ".krrrkkRk", "krwkrrRRk", ".krrrkkRk", "..kkk..k"], fx, fy)
    for _ in range(6):
        bx, by = rng.randrange(W), rng.randrange(8, 50)
        c.stamp([".v.", "v.w", ".v."], bx, by)
    coins(c, rng, hts, 2)
    hero(c, hts)


def scene_castle(c, rng):
    dithered_sky(c, "k", "n")
    # Back wall of dark stone.
    for ty in range(ROWS):
        for tx in range(COLS):
            if (tx + ty) % 2 == 0:
                for yy in range(8):
                    c.set(tx * 8 + 7, ty * 8 + yy, "k")
            c.set(tx * 8 + (ty % 2) * 4, ty * 8 + 7, "k")
    # Barred windows.
    for i in range(2):
        wx = 24 + i * 56 + rng.randrange(0, 12)
        c.rect(wx, 14, 10, 14, "D")
        c.rect(wx, 14, 10, 1, "k")
        for bx in range(wx + 2, wx + 10, 3):
            c.rect(bx, 14, 1, 14, "k")
    hts = terrain_heights(rng)
    for tx, h in enumerate(hts):
        if h == 0:
            tile(c, "lava", tx, ROWS - 1)
    ground(c, hts, "stone", "stone")
    # A torch flame on the wall.
    tx = rng.randrange(4, COLS - 2) * 8
    c.stamp([".o.", "oyo", "yOy", ".O.", ".n.", ".n."], tx, 30)
    blocks(c, rng, hts, "castle")
    hero(c, hts)


def scene_treetops(c, rng):
    dithered_sky(c, "j", "i")
    for i in range(3):
        cloud(c, rng.randrange(-8, W - 16), rng.randrange(30, 56), rng.randint(16, 26))
    # Treetop platforms on trunks over the void.
    x = 0
    first = True
    while x < W:
        w = rng.randint(3, 5) if not first else 4
        top = rng.randint(5, 7) if not first else 6
        for tx in range(x // 8, min(COLS, x // 8 + w)):
            tile(c, "leaf", tx, top)
        # The trunk.
        mid = x + w * 4 - 3
        for y in range((top + 1) * 8, H):
            c.stamp(["kebdk"], mid, y)
        if first:
            c.stamp(HERO, 8, top * 8 - 9)
        else:
            if rng.random() < 0.7:
                for i in range(2):
                    c.stamp(COIN, x + 4 + i * 8, top * 8 - 12)
        first = False
        x += (w + rng.randint(1, 2)) * 8


def scene_ghost(c, rng):
    dithered_sky(c, "D", "k")
    # Wooden wall panels and a big window with a moon.
    for tx in range(COLS):
        for y in range(H):
            if y % 8 == 7:
                c.set(tx * 8 + (y // 8 % 2) * 4, y, "k")
        for y in range(H):
            c.set(tx * 8, y, "D" if c.get(tx * 8, y) != "k" else "k")
    wx = rng.randrange(48, 80)
    c.rect(wx, 8, 28, 24, "k")
    c.rect(wx + 1, 9, 26, 22, "Z")
    c.disc(wx + 18, 18, 6, 6, light="w", mid="y", dark="o")
    c.rect(wx + 13, 9, 1, 22, "k")
    c.rect(wx + 1, 19, 26, 1, "k")
    hts = [max(1, h) for h in terrain_heights(rng)]
    ground(c, hts, "wood", "wood")
    # A shy ghost.
    gx, gy = rng.randrange(60, W - 20), rng.randrange(30, 44)
    g = Canvas(12, 12)
    g.disc(6, 6, 5.5, 5.5, light="w", mid="v", dark="l")
    g.set(4, 5, "k"), g.set(7, 5, "k")
    g.rect(4, 8, 4, 1, "R")
    g.outline("k")
    c.stamp(g.rows(), gx, gy)
    coins(c, rng, hts, 1)
    hero(c, hts)


def general():
    c = Canvas(W, H)
    rng = random.Random(1000)
    level_sky(c)
    hts = [2] * COLS
    ground(c, hts, "grass", "dirt")
    # The level's question block, full size, in the middle: any level at all.
    block = [[nearest_letter(p) for p in row] for row in sprite_rows("spr_questionblock")]
    c.stamp(["".join(r) for r in block], W // 2 - 8, 16)
    for i in range(3):
        c.stamp(COIN, W // 2 - 20 + i * 16 - len(COIN[0]) // 2 + 2, 40)
    hero(c, hts)
    frame_border(c)
    return c.rows()


def roulette():
    c = Canvas(W, H)
    dithered_sky(c, "D", "V")
    # Lights along the top and bottom, like a fair.
    for x in range(4, W, 8):
        c.stamp([".y.", "ywy", ".y."], x, 4)
        c.stamp([".o.", "oyo", ".o."], x, H - 8)
    cx, cy, r = W // 2, H // 2 + 1, 24
    colours = ["r", "y", "g", "z", "w", "O", "x", "P"]
    for y in range(H):
        for x in range(W):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            if d <= r:
                a = (math.degrees(math.atan2(dy, dx)) + 360) % 360
                ch = colours[int(a // 45)]
                if d > r - 2:
                    ch = "Y"
                elif d < 4:
                    ch = "k" if d > 2.5 else "y"
                elif int(a) % 45 == 0:
                    ch = "k"
                c.set(x, y, ch)
    for x in range(W):
        for y in range(H):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r < d <= r + 1:
                c.set(x, y, "k")
    # The pointer above the wheel.
    c.stamp(["kkkkkkk", "krrrrRk", ".krrRk.", "..krk..", "...k..."], cx - 3, cy - r - 5)
    # Prizes on either side: a mushroom and a star.
    c.stamp(["..kkkk..", ".krrwrk.", "krwrrrrk", "krrrrwrk", "kkkkkkkk", ".kswwsk.", ".kssssk.", "..kkkk.."],
            12, cy - 4)
    c.stamp(["...kk...", "...ky...", "kkkyykkk", "kyyyyyyk", ".kyyyyk.", ".kyykyk.", "kykk.kyk", "kk....kk"],
            W - 20, cy - 4)
    frame_border(c)
    return c.rows()


PALACE_COLOURS = {
    "red": ("f", "r", "R"),
    "blue": ("x", "z", "Z"),
    "yellow": ("y", "o", "Y"),
    "green": ("a", "g", "h"),
}


def palace(colour):
    light, mid, dark = PALACE_COLOURS[colour]
    c = Canvas(W, H)
    dithered_sky(c, "k", dark)
    # Columns on a stepped floor.
    for i in range(5):
        x = 10 + i * 25
        c.rect(x, 10, 8, 46, "l")
        c.rect(x, 10, 2, 46, "v")
        c.rect(x + 6, 10, 2, 46, "m")
        c.rect(x - 2, 8, 12, 3, "v")
        c.rect(x - 2, 55, 12, 3, "m")
    hts = [2] * COLS
    ground(c, hts, "stone", "stone")
    # The big switch in the middle, in the palace's colour.
    sw = Canvas(22, 18)
    sw.rect(0, 4, 22, 14, mid)
    sw.rect(0, 4, 22, 2, light)
    sw.rect(0, 4, 2, 14, light)
    sw.rect(0, 16, 22, 2, dark)
    sw.rect(20, 4, 2, 14, dark)
    sw.rect(4, 0, 14, 5, mid)
    sw.rect(4, 0, 14, 1, light)
    mark = ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"]
    sw.stamp([r.replace("#", "w") for r in mark], 8, 8)
    sw.outline("k")
    c.stamp(sw.rows(), W // 2 - 12, H - 16 - 19)
    # Sparkles over it.
    for (x, y) in [(W // 2 - 18, 24), (W // 2 + 14, 20), (W // 2 - 2, 14)]:
        c.stamp([".w.", "wyw", ".w."], x, y)
    hero(c, hts)
    frame_border(c)
    return c.rows()


def level(n):
    rng = random.Random(n * 7919)
    kind = KINDS[(n - 1) % len(KINDS)]
    c = Canvas(W, H)
    if kind == "meadow":
        scene_meadow(c, rng)
    elif kind == "snow":
        scene_meadow(c, rng, snow=True)
    elif kind == "desert":
        scene_meadow(c, rng, desert=True)
    elif kind == "cave":
        scene_cave(c, rng)
    elif kind == "water":
        scene_water(c, rng)
    elif kind == "castle":
        scene_castle(c, rng)
    elif kind == "treetops":
        scene_treetops(c, rng)
    elif kind == "ghost":
        scene_ghost(c, rng)
    number_plate(c, n)
    frame_border(c)
    return c.rows()


def main():
    frames = [general(), roulette()] + [palace(p) for p in ("red", "blue", "yellow", "green")]
    frames += [level(n) for n in range(1, 100)]
    artlib.write_sprite("spr_levelpreview", frames, (W // 2, H // 2), "box", f"""
The level start card's picture of the level: frame 0 the general picture, 1 the roulette,
2 to 5 the red, blue, yellow and green palaces, 6 to 104 the levels 1 to 99 (a scene of the
level's kind with its number on a gold plate). {W} x {H}, a third of the play view;
origin at the middle, since the card centres it at (196, 111) of the view.""")


if __name__ == "__main__":
    main()
