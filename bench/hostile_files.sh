#!/usr/bin/env bash
# Files and pictures made to exhaust the program: the peak memory of opening
# map files of gigabytes (sparse, so they take no disk space), and the wall
# time of pasting a picture of 255 polygons of 16,000 points each, with the
# close question answered, against a run that only starts and ends.
#
#   bench/hostile_files.sh [BUILD_DIR]     (default: build)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build "${1:-}"
bench_needs /usr/bin/time python3
bench_work
cd "$work"
export XDG_CONFIG_HOME="$work/config"

truncate -s 3G zeros.gmp
# A sound header claiming all 3 GB, then records of nothing.
python3 -c '
import struct, sys
with open(sys.argv[1], "wb") as f:
    f.write(struct.pack("<HHHIHIH", 1, 9, 0x300, (3 << 30) // 2, 0, 3, 0))
    f.truncate(3 << 30)' claims.gmp
truncate -s 5G huge.gmp
python3 "$bench_root/tests/badfiles/polygon_picture.py" polygons.wmf 255 16000

open_script() {
  printf '%s\n' 'screen 1024 768 271 203' 'menu "File" "Open"' "file \"$1\"" 'answer OK' 'quit'
}
printf '%s\n' 'screen 1024 768 271 203' 'quit' > start.gza
open_script zeros.gmp > zeros.gza
open_script claims.gmp > claims.gza
open_script huge.gmp > huge.gza
printf '%s\n' 'screen 1024 768 271 203' 'clip-load polygons.wmf 8 26500 21200' \
  'key Shift+Insert' 'menu "File" "Exit"' 'answer No' > polygons.gza

printf "%-40s %8s %10s\n" run "wall s" "peak MB"
for row in "start.gza:start and end only" "zeros.gza:open 3 GB of zeros" \
  "claims.gza:open 3 GB claimed by its header" "huge.gza:open 5 GB" \
  "polygons.gza:paste 255 x 16,000 points, Exit"; do
  /usr/bin/time -f '%e %M' "$auto" "${row%%:*}" >/dev/null 2>"$work/time" ||
    { echo "gazmor-auto failed on ${row%%:*}" >&2; exit 1; }
  read -r wall kb < <(tail -1 "$work/time")
  awk -v n="${row#*:}" -v w="$wall" -v k="$kb" 'BEGIN { printf "%-40s %8.2f %10.1f\n", n, w, k / 1024 }'
done
