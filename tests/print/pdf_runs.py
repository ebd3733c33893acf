#!/usr/bin/env python3
"""The dark runs along one line of a PDF's first page.

    pdf_runs.py FILE.pdf Y_MM X0_MM X1_MM

Renders the page at 600 dpi, takes the row within half a millimetre of
Y_MM that holds the most dark pixels between X0_MM and X1_MM, and prints
the lengths of its dark runs there in millimetres, one line, in order."""
import subprocess
import sys

DPI = 600


def main():
    path, y_mm, x0_mm, x1_mm = sys.argv[1], *map(float, sys.argv[2:5])
    px = lambda mm: int(round(mm * DPI / 25.4))
    y0, y1 = px(y_mm - 0.5), px(y_mm + 0.5)
    pgm = subprocess.run(["pdftoppm", "-r", str(DPI), "-gray", "-f", "1", "-l", "1",
                          "-x", str(px(x0_mm)), "-y", str(y0), "-W", str(px(x1_mm) - px(x0_mm)),
                          "-H", str(y1 - y0), path], capture_output=True, check=True).stdout
    header = pgm.split(b"\n", 3)
    width, height = map(int, header[1].split())
    pixels = header[3]
    rows = [pixels[y * width:(y + 1) * width] for y in range(height)]
    row = max(rows, key=lambda r: sum(v < 200 for v in r))
    runs, length = [], 0
    for v in row + b"\xff":
        if v < 200:
            length += 1
        elif length:
            runs.append(length)
            length = 0
    print(" ".join(f"{n * 25.4 / DPI:.2f}" for n in runs))


if __name__ == "__main__":
    main()
