#!/usr/bin/env python3
"""Cuts the same boxes out of a run of the sim's screenshots and lays them out as a contact sheet:
one row per box, one column per shot, so an animation reads left to right.

    contact.py -o sheet.png --box X Y W H [--box ...] shot0.png shot1.png ...
    contact.py -o sheet.png --grid X Y W H COLS ROWS shot0.png ...   (boxes W x H tiled from X, Y)

Shots of a bigger window are brought down to the 384-wide view first.
"""
import argparse
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402


def read_png(path):
    """The sim's own PNGs: 8-bit RGBA, not interlaced."""
    data = open(path, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype != 6:
                sys.exit(f"{path}: only 8-bit RGBA PNGs")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride, bpp = w * 4, 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(w)])
        prev = line
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("shots", nargs="+")
    ap.add_argument("-o", "--out", required=True)
    ap.add_argument("--box", nargs=4, type=int, action="append", default=[])
    ap.add_argument("--grid", nargs=6, type=int)
    ap.add_argument("--scale", type=int, default=3)
    ap.add_argument("--down", type=int, default=0, help="shots are N times the view (0: guess from 384 wide)")
    args = ap.parse_args()
    boxes = list(args.box)
    if args.grid:
        x0, y0, w, h, cols, rows = args.grid
        boxes += [[x0 + c * w, y0 + r * h, w, h] for r in range(rows) for c in range(cols)]
    shots = []
    for p in args.shots:
        s = read_png(p)
        n = args.down or max(1, len(s[0]) // 384)
        shots.append([row[::n] for row in s[::n]])
    gap = 2
    bw = max(b[2] for b in boxes)
    bh = max(b[3] for b in boxes)
    img = artlib.blank(len(shots) * (bw + gap) + gap, len(boxes) * (bh + gap) + gap, (40, 40, 48, 255))
    for r, (x, y, w, h) in enumerate(boxes):
        for c, shot in enumerate(shots):
            cut = [row[x:x + w] for row in shot[y:y + h]]
            artlib.blit(img, cut, gap + c * (bw + gap), gap + r * (bh + gap))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    artlib.write_png(args.out, img, args.scale)
    print(args.out)


if __name__ == "__main__":
    main()
