#!/usr/bin/env python3
"""Measures a PDF's first page: its size, and the extent of what is drawn on it.

    pdf_measure.py FILE.pdf [DPI]

Prints one line: "page W H drawn X Y W H" in millimetres (page size from
pdfinfo; the drawing's bounding box from a pdftoppm rendering at DPI, 600
unless given, every pixel darker than light grey counting as drawn)."""
import re
import subprocess
import sys


def page_size(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    m = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    return float(m.group(1)) * 25.4 / 72, float(m.group(2)) * 25.4 / 72


def drawn_box(path, dpi):
    pgm = subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-f", "1", "-l", "1", path],
                         capture_output=True, check=True).stdout
    # Binary PGM: "P5\n<w> <h>\n<max>\n" then one byte a pixel.
    fields, at = [], 0
    while len(fields) < 4:
        while pgm[at:at + 1].isspace():
            at += 1
        start = at
        while not pgm[at:at + 1].isspace():
            at += 1
        fields.append(pgm[start:at])
    width, height = int(fields[1]), int(fields[2])
    # 1 for every pixel darker than light grey.
    dark = pgm[at + 1:].translate(bytes(1 if v < 200 else 0 for v in range(256)))
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        row = dark[y * width:(y + 1) * width]
        first = row.find(1)
        if first < 0:
            continue
        left, right = min(left, first), max(right, row.rfind(1))
        top = min(top, y)
        bottom = y
    if right < 0:
        return None
    mm = 25.4 / dpi
    return left * mm, top * mm, (right - left + 1) * mm, (bottom - top + 1) * mm


def main():
    pw, ph = page_size(sys.argv[1])
    box = drawn_box(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 600)
    if box is None:
        print(f"page {pw:.1f} {ph:.1f} drawn none")
    else:
        print(f"page {pw:.1f} {ph:.1f} drawn " + " ".join(f"{v:.2f}" for v in box))


if __name__ == "__main__":
    main()
