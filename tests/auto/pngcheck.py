#!/usr/bin/env python3
"""Checks the pixels of a shot against a list of expectations.

    pngcheck.py SHOT.png EXPECTATIONS

One expectation a line ('#' starts a comment); colours are #rrggbb, and
!#rrggbb means any other colour:
    pixel X Y COLOUR              that pixel
    run X0 Y0 X1 Y1 COLOUR        every pixel of a horizontal or vertical run
    some X0 Y0 X1 Y1 COLOUR       at least one pixel of the run, and not all
    count COLOUR MIN MAX          how many pixels of the picture have it
Prints each failed expectation and exits 1 when there is one.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, ctype, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(ctype)
    if depth != 8 or channels is None or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return rows


def colour(text):
    negate = text.startswith("!")
    value = text.lstrip("!#")
    rgb = tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))
    return lambda p: (p != rgb) if negate else (p == rgb)


def run_pixels(rows, x0, y0, x1, y1):
    if x0 != x1 and y0 != y1:
        raise SystemExit("a run is horizontal or vertical")
    xs = range(min(x0, x1), max(x0, x1) + 1)
    ys = range(min(y0, y1), max(y0, y1) + 1)
    return [rows[y][x] for y in ys for x in xs]


def main():
    rows = read_png(sys.argv[1])
    failed = 0
    with open(sys.argv[2]) as f:
        for number, text in enumerate(f, 1):
            words = text.split()
            if not words or words[0].startswith("#"):
                continue
            kind, args = words[0], words[1:]
            if kind == "pixel":
                x, y = int(args[0]), int(args[1])
                ok = colour(args[2])(rows[y][x])
                got = rows[y][x]
            elif kind in ("run", "some"):
                pixels = run_pixels(rows, *map(int, args[:4]))
                hits = sum(1 for p in pixels if colour(args[4])(p))
                ok = hits == len(pixels) if kind == "run" else 0 < hits < len(pixels)
                got = f"{hits} of {len(pixels)}"
            elif kind == "count":
                match = colour(args[0])
                hits = sum(1 for row in rows for p in row if match(p))
                ok = int(args[1]) <= hits <= int(args[2])
                got = hits
            else:
                raise SystemExit(f"line {number}: unknown expectation {kind}")
            if not ok:
                print(f"{sys.argv[2]}:{number}: {text.strip()} (got {got})")
                failed = 1
    sys.exit(failed)


if __name__ == "__main__":
    main()
