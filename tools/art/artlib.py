"""Shared helpers for the art generators and the previewer.

Reads the palette, sprite and background text formats the game loads, renders them to
RGBA pixel grids, writes PNGs (pure Python + zlib) and writes sprite files back out.
"""
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SPRITES = os.path.join(ASSETS, "sprites")
BACKGROUNDS = os.path.join(ASSETS, "backgrounds")
FONTS = os.path.join(ASSETS, "fonts")

TRANSPARENT = (0, 0, 0, 0)


class ArtError(Exception):
    pass


def strip_comment(line):
    i = line.find("//")
    return line if i < 0 else line[:i]


def parse_hex(text, where):
    t = text.strip()
    if not (t.startswith("#") and len(t) == 7):
        raise ArtError(f"{where}: bad colour {text!r}")
    v = int(t[1:], 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255, 255)


def load_palette(path=None):
    path = path or os.path.join(ASSETS, "palette.txt")
    pal = {}
    with open(path) as f:
        for n, raw in enumerate(f, 1):
            line = strip_comment(raw).strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2 or len(parts[0]) != 1 or parts[0] == ".":
                raise ArtError(f"{path}:{n}: expected 'L #rrggbb'")
            if parts[0] in pal:
                raise ArtError(f"{path}:{n}: letter {parts[0]!r} defined twice")
            pal[parts[0]] = parse_hex(parts[1], f"{path}:{n}")
    return pal


class SpriteFile:
    def __init__(self):
        self.origin = (0, 0)
        self.mask = "box"
        self.palette = {}
        self.frames = []     # each a list of strings
        self.path = ""

    @property
    def width(self):
        return len(self.frames[0][0]) if self.frames else 0

    @property
    def height(self):
        return len(self.frames[0]) if self.frames else 0


def load_sprite(path, pal=None):
    pal = dict(pal if pal is not None else load_palette())
    spr = SpriteFile()
    spr.path = path
    mode = None
    with open(path) as f:
        for n, raw in enumerate(f, 1):
            where = f"{path}:{n}"
            line = strip_comment(raw).rstrip()
            if not line.strip():
                continue
            word = line.split()[0]
            if mode == "palette" and raw[:1] in (" ", "\t"):
                parts = line.split()
                if len(parts) != 2 or len(parts[0]) != 1:
                    raise ArtError(f"{where}: expected 'L #rrggbb'")
                spr.palette[parts[0]] = parse_hex(parts[1], where)
                continue
            if word == "origin":
                _, x, y = line.split()
                spr.origin = (int(x), int(y))
                mode = None
            elif word == "mask":
                spr.mask = " ".join(line.split()[1:])
                mode = None
            elif word == "palette":
                mode = "palette"
            elif word == "frame":
                spr.frames.append([])
                mode = "frame"
            elif mode == "frame":
                spr.frames[-1].append(line.strip())
            else:
                raise ArtError(f"{where}: unexpected {line.strip()!r}")
    if not spr.frames:
        raise ArtError(f"{path}: no frames")
    w, h = spr.width, spr.height
    pal.update(spr.palette)
    for fi, fr in enumerate(spr.frames):
        if len(fr) != h or any(len(r) != w for r in fr):
            raise ArtError(f"{path}: frame {fi} is not {w} x {h}")
        for r in fr:
            for ch in r:
                if ch != "." and ch not in pal:
                    raise ArtError(f"{path}: frame {fi}: unknown colour letter {ch!r}")
    spr.colours = pal
    return spr


def frame_pixels(spr, index=0):
    fr = spr.frames[index]
    return [[TRANSPARENT if ch == "." else spr.colours[ch] for ch in row] for row in fr]


def opaque_width(rows):
    """Rightmost opaque column + 1 (how the proportional fonts measure a glyph)."""
    best = 0
    for r in rows:
        s = r.rstrip(".")
        best = max(best, len(s))
    return best


def blank(w, h, c=TRANSPARENT):
    return [[c] * w for _ in range(h)]


def blit(dst, src, x0, y0):
    for y, row in enumerate(src):
        yy = y0 + y
        if yy < 0 or yy >= len(dst):
            continue
        drow = dst[yy]
        for x, c in enumerate(row):
            xx = x0 + x
            if c[3] == 0 or xx < 0 or xx >= len(drow):
                continue
            drow[xx] = c


def colour_arg(text, pal, where):
    if text.startswith("#"):
        return parse_hex(text, where)
    if len(text) == 1 and text in pal:
        return pal[text]
    raise ArtError(f"{where}: bad colour {text!r}")


def load_background(path, pal=None):
    """Renders a .bg file (tileset or layered picture) to a pixel grid."""
    pal = pal if pal is not None else load_palette()
    with open(path) as f:
        lines = [(n, strip_comment(raw).rstrip()) for n, raw in enumerate(f, 1)]
    lines = [(n, l) for n, l in lines if l.strip()]
    if not lines:
        raise ArtError(f"{path}: empty")
    n0, first = lines[0]
    head = first.split()
    img = None
    i = 1
    if head[0] == "tileset":
        cols, rows = int(head[1]), int(head[2])
        img = blank(cols * 16, rows * 16)
        while i < len(lines):
            n, l = lines[i]
            p = l.split()
            if p[0] != "tile":
                raise ArtError(f"{path}:{n}: expected 'tile COL ROW'")
            c, r = int(p[1]), int(p[2])
            if not (0 <= c < cols and 0 <= r < rows):
                raise ArtError(f"{path}:{n}: tile outside the set")
            block = [lines[i + 1 + k][1].strip() for k in range(16)]
            for k, row in enumerate(block):
                if len(row) != 16:
                    raise ArtError(f"{path}:{lines[i + 1 + k][0]}: tile row is not 16 wide")
                for x, ch in enumerate(row):
                    if ch != ".":
                        if ch not in pal:
                            raise ArtError(f"{path}:{lines[i + 1 + k][0]}: unknown letter {ch!r}")
                        img[r * 16 + k][c * 16 + x] = pal[ch]
            i += 17
        return img
    if head[0] != "size":
        raise ArtError(f"{path}:{n0}: expected 'tileset' or 'size'")
    W, H = int(head[1]), int(head[2])
    img = blank(W, H)
    sprite_cache = {}
    while i < len(lines):
        n, l = lines[i]
        where = f"{path}:{n}"
        p = l.split()
        if p[0] == "gradient":
            top = colour_arg(p[1], pal, where)
            bot = colour_arg(p[2], pal, where)
            y0, y1 = (int(p[3]), int(p[4])) if len(p) >= 5 else (0, H)
            span = max(1, y1 - y0 - 1)
            for y in range(max(0, y0), min(H, y1)):
                t = (y - y0) / span
                c = tuple(int(round(top[k] + (bot[k] - top[k]) * t)) for k in range(3)) + (255,)
                img[y] = [c] * W
            i += 1
        elif p[0] == "rect":
            x, y, w, h = map(int, p[1:5])
            c = colour_arg(p[5], pal, where)
            for yy in range(max(0, y), min(H, y + h)):
                for xx in range(max(0, x), min(W, x + w)):
                    img[yy][xx] = c
            i += 1
        elif p[0] == "sprite":
            name = p[1]
            x, y = int(p[2]), int(p[3])
            dx = dy = 0
            k = 4
            while k < len(p):
                if p[k] == "repeat_x":
                    dx = int(p[k + 1])
                elif p[k] == "repeat_y":
                    dy = int(p[k + 1])
                else:
                    raise ArtError(f"{where}: unknown option {p[k]!r}")
                k += 2
            if name not in sprite_cache:
                spr = load_sprite(os.path.join(SPRITES, name + ".sprite"), pal)
                sprite_cache[name] = (spr, frame_pixels(spr, 0))
            spr, px = sprite_cache[name]
            ox, oy = spr.origin
            xs = [x] if dx <= 0 else list(range(x, W, dx))
            ys = [y] if dy <= 0 else list(range(y, H, dy))
            for yy in ys:
                for xx in xs:
                    blit(img, px, xx - ox, yy - oy)
            i += 1
        elif p[0] == "rows":
            x0, y = (int(p[1]), int(p[2])) if len(p) >= 3 else (0, 0)
            i += 1
            while i < len(lines) and lines[i][1].split()[0] not in ("gradient", "rect", "sprite", "rows", "repeat_v"):
                row = lines[i][1].strip()
                for x, ch in enumerate(row):
                    if ch != "." and 0 <= y < H and 0 <= x0 + x < W:
                        img[y][x0 + x] = pal[ch]
                y += 1
                i += 1
        elif p[0] == "repeat_v":   # how a room repeats it; nothing to paint
            i += 1
        else:
            raise ArtError(f"{where}: unknown layer {p[0]!r}")
    return img


def write_png(path, pixels, scale=1):
    h = len(pixels)
    w = len(pixels[0]) if h else 0
    raw = bytearray()
    for row in pixels:
        line = bytearray()
        for c in row:
            line.extend(bytes(c) * scale)
        for _ in range(scale):
            raw.append(0)
            raw.extend(line)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", w * scale, h * scale, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write_sprite(name, frames, origin=(0, 0), mask="box", why="", palette=None):
    """Writes assets/sprites/<name>.sprite; `why` is the comment on size, origin and mask."""
    h = len(frames[0])
    w = len(frames[0][0])
    for fi, fr in enumerate(frames):
        if len(fr) != h or any(len(r) != w for r in fr):
            raise ArtError(f"{name}: frame {fi} is not {w} x {h}")
    out = []
    for line in why.strip().splitlines():
        out.append(("// " + line.strip()).rstrip())
    out.append(f"// {w} x {h}, {len(frames)} frame{'s' if len(frames) != 1 else ''}. Generated by tools/art; edit the generator, not this file.")
    out.append(f"origin {origin[0]} {origin[1]}")
    out.append(f"mask {mask}")
    if palette:
        out.append("palette")
        for k, v in palette.items():
            out.append(f"  {k} {v}")
    for fr in frames:
        out.append("frame")
        out.extend(fr)
    path = os.path.join(SPRITES, name + ".sprite")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    return path


def grid(w, h, ch="."):
    return [[ch] * w for _ in range(h)]


def to_rows(g):
    return ["".join(r) for r in g]


def from_rows(rows):
    return [list(r) for r in rows]


def outline(g, ch="k", diagonal=True):
    """Adds a one-pixel outline around every opaque pixel of a char grid (grid grows by 0)."""
    h = len(g)
    w = len(g[0])
    out = [r[:] for r in g]
    for y in range(h):
        for x in range(w):
            if g[y][x] != ".":
                continue
            hit = False
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    if (dx or dy) and (diagonal or not (dx and dy)):
                        yy, xx = y + dy, x + dx
                        if 0 <= yy < h and 0 <= xx < w and g[yy][xx] not in (".", ch):
                            hit = True
            if hit:
                out[y][x] = ch
    return out


class Canvas:
    """A char grid with the few drawing tools the generators need. Light is from the top left."""

    def __init__(self, w, h, rows=None):
        self.w, self.h = w, h
        self.g = from_rows(rows) if rows else grid(w, h)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.g = [r[:] for r in self.g]
        return c

    def get(self, x, y):
        return self.g[y][x] if 0 <= x < self.w and 0 <= y < self.h else "."

    def set(self, x, y, ch):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.g[y][x] = ch

    def disc(self, cx, cy, rx, ry=None, light="", mid="", dark="", only_empty=False):
        """Fills an ellipse centred on (cx, cy) in pixel-centre coordinates, shaded by side."""
        ry = rx if ry is None else ry
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy > 1.0:
                    continue
                if only_empty and self.g[y][x] != ".":
                    continue
                side = dx + dy       # -: faces the light, +: faces away
                ch = mid
                if light and side < -0.75:
                    ch = light
                elif dark and side > 0.75:
                    ch = dark
                self.g[y][x] = ch

    def rect(self, x, y, w, h, ch):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, ch)

    def stamp(self, rows, x0, y0):
        for y, r in enumerate(rows):
            for x, ch in enumerate(r):
                if ch != ".":
                    self.set(x0 + x, y0 + y, ch)

    def outline(self, ch="k", diagonal=False):
        self.g = outline(self.g, ch, diagonal)
        return self

    def shifted(self, dx, rows=None):
        """A copy with the given rows (all by default) moved dx pixels sideways."""
        c = self.copy()
        for y in (rows if rows is not None else range(self.h)):
            src = self.g[y]
            c.g[y] = [src[x - dx] if 0 <= x - dx < self.w else "." for x in range(self.w)]
        return c

    def mirrored(self):
        c = self.copy()
        c.g = [r[::-1] for r in self.g]
        return c

    def rows(self):
        return to_rows(self.g)
