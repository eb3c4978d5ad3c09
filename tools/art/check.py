#!/usr/bin/env python3
"""Loads every sprite, background and font under assets/ the way the game reads them and
reports anything the game would refuse: unknown colour letters, frames of unequal size,
missing tiles, fonts whose strip has the wrong number of glyphs, unknown index names."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402


def main():
    pal = artlib.load_palette()
    problems = []
    sprites = {}
    for f in sorted(os.listdir(artlib.SPRITES)):
        if f.endswith(".sprite"):
            try:
                sprites[f[:-7]] = artlib.load_sprite(os.path.join(artlib.SPRITES, f), pal)
            except artlib.ArtError as e:
                problems.append(str(e))
    with open(os.path.join(artlib.BACKGROUNDS, "index.txt")) as fh:
        names = [artlib.strip_comment(l).strip() for l in fh]
    for name in [n for n in names if n and n != "-"]:   # "-" keeps an index free
        path = os.path.join(artlib.BACKGROUNDS, name + ".bg")
        if not os.path.exists(path):
            problems.append(f"index.txt: no {path}")
            continue
        try:
            img = artlib.load_background(path, pal)
            with open(path) as fh:
                first = next(l for l in (artlib.strip_comment(r).strip() for r in fh) if l)
            if first.startswith("tileset"):
                missing = [(x, y) for y in range(0, len(img), 16) for x in range(0, len(img[0]), 16)
                           if all(img[y + k][x + j][3] == 0 for k in range(16) for j in range(16))]
                if missing:
                    problems.append(f"{path}: empty tiles at {missing}")
        except artlib.ArtError as e:
            problems.append(str(e))
    for f in sorted(os.listdir(artlib.FONTS)):
        if not f.endswith(".font"):
            continue
        desc = {}
        with open(os.path.join(artlib.FONTS, f)) as fh:
            for l in fh:
                l = artlib.strip_comment(l).strip()
                if l:
                    k, v = l.split(None, 1)
                    desc[k] = v.strip()
        spr = sprites.get(desc.get("sprite", ""))
        if spr is None:
            problems.append(f"{f}: no sprite {desc.get('sprite')}")
            continue
        want = 10 if desc.get("first") == "0" else 94
        if len(spr.frames) != want:
            problems.append(f"{f}: {desc['sprite']} has {len(spr.frames)} glyphs, not {want}")
        if any(artlib.opaque_width(fr) == 0 for fr in spr.frames):
            problems.append(f"{f}: a glyph is blank")
    for p in problems:
        print(p)
    print(f"{len(sprites)} sprites, {len([n for n in names if n])} backgrounds checked; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
