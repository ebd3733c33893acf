#!/usr/bin/env bash
# The world map's metafile for other programs: how many records and bytes it
# has, and how long ImageMagick and libwmf take to convert it.
#
#   bench/picture_exchange.sh [BUILD_DIR]      (default: build)
#
# Draws the default world map on a 1920 x 1080, 96-dpi screen in a
# 1300 x 700 window with the built data set, exports it with gazmor-auto
# (`export map.wmf`: the placeable WMF the clipboard offers), then times
# `convert map.wmf map.png` (ImageMagick) and `wmf2gd -o map.png map.wmf`
# (libwmf) once each.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build "${1:-}"
bench_work
(cd "$work" && XDG_CONFIG_HOME="$work/config" "$auto" - >/dev/null) <<'SCRIPT'
screen 1920 1080 508 286
resize 1300 700
menu "Draw" "Draw Map"
export map.wmf
SCRIPT
python3 - "$work/map.wmf" <<'PY'
import collections, struct, sys
data = open(sys.argv[1], "rb").read()
at = 22 if data[:4] == b"\xd7\xcd\xc6\x9a" else 0
at += 18
kinds = collections.Counter()
while at + 6 <= len(data):
    size, function = struct.unpack_from("<IH", data, at)
    kinds[function] += 1
    if function == 0 or size < 3:
        break
    at += 2 * size
names = {0x0213: "LineTo", 0x0214: "MoveTo", 0x0325: "Polyline"}
print(f"bytes: {len(data)}")
print(f"records: {sum(kinds.values())}")
for function, count in kinds.most_common(4):
    print(f"  {names.get(function, hex(function))}: {count}")
PY
seconds() { local start=$(date +%s.%N); "$@" >/dev/null 2>&1; echo "$(date +%s.%N) - $start" | bc; }
echo "ImageMagick convert: $(seconds convert "$work/map.wmf" "$work/im.png") s"
echo "libwmf wmf2gd: $(seconds wmf2gd -o "$work/gd.png" "$work/map.wmf") s"
