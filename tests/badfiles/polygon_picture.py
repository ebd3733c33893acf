#!/usr/bin/env python3
"""polygon_picture.py OUT COUNT POINTS: a metafile of COUNT filled polygons of
POINTS points each, alternately on the top and the bottom row of a 1000 x 800
window, so that every edge crosses every row: a picture of a few megabytes
that costs far more to fill than its size says."""
import struct
import sys

out, count, points = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
records = []


def record(function, params):
    records.append(struct.pack('<IH', 3 + len(params), function) +
                   struct.pack('<%dh' % len(params), *params))


record(0x020C, [800, 1000])  # SetWindowExt: y, x
record(0x02FC, [0, 0x00FF, 0x0080, 0])  # CreateBrushIndirect: solid, a colour
record(0x012D, [0])  # SelectObject
for i in range(count):
    params = [points]
    for k in range(points):
        params += [(k * 7 + i) % 1000, 0 if k % 2 else 800]
    record(0x0324, params)  # Polygon
record(0x0000, [])  # the end
body = b''.join(records)
largest = max(len(r) // 2 for r in records)
header = struct.pack('<HHHIHIH', 1, 9, 0x0300, (18 + len(body)) // 2, 1, largest, 0)
with open(out, 'wb') as f:
    f.write(header + body)
