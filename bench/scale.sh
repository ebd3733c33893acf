#!/usr/bin/env bash
# The whole program on more data: the built data set's point files repeated
# 1, 10 and 100 times (the same lines, line lengths and level mix), drawn as
# a world map at detail 1 in 1024 x 768 and copied, by gazmor-auto.
#
#   bench/scale.sh [BUILD_DIR] [FACTOR...]     (defaults: build, 1 10 100)
#
# For each factor: records read, the picture's bytes (the metafile as the
# program records and holds it) and bytes per record, the size of the WMF
# file that `export` writes (moves and lines joined into polylines, so
# smaller), the run's wall time, and its peak resident size beyond that of a
# run that only sizes the window (the start-up floor), also as a multiple of
# the picture's bytes and of the exported file's, and the time of one
# repaint from the picture (drawing_bench's Repaint on the same files). 100
# times the data takes about 700 MB of disk in TMPDIR.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build "${1:-}"
shift || true
factors=("$@")
[ ${#factors[@]} -gt 0 ] || factors=(1 10 100)
bench=$build/bench/drawing_bench
[ -x "$bench" ] || { echo "no $bench: build with benchmarks" >&2; exit 1; }
bench_work
printf '[Gazmor]\nisDim=0\nMapRes=1\nselGrid=0\nselBorder=0\n' > "$work/config/gazmor/gazmor.ini"
printf 'screen 1920 1080 508 286\nresize 1024 768\n' > "$work/size.gza"
printf 'screen 1920 1080 508 286\nresize 1024 768\nmenu "Draw" "Draw Map"\nmenu "Edit" "Copy"\n' \
  > "$work/map.gza"
printf '%s\n' 'screen 1920 1080 508 286' 'resize 1024 768' 'menu "Draw" "Draw Map"' \
  'menu "Edit" "Copy"' 'clip-save map.mf' 'export map.wmf' > "$work/sizes.gza"

# Peak resident kilobytes and wall seconds of one gazmor-auto run in DIR.
run() {  # DIR SCRIPT
  (cd "$1" && /usr/bin/time -f "%M %e" -o time.txt env XDG_CONFIG_HOME="$work/config" \
     "$auto" "$2" >/dev/null) && cat "$1/time.txt"
}

# Milliseconds of one repaint of the world map drawn from the files in DIR.
repaint_ms() {  # DIR
  GAZMOR_BENCH_DATA=$1 "$bench" --benchmark_filter='^Repaint/proj:0/detail:1$' \
    --benchmark_format=csv 2>/dev/null | awk -F, '/^"Repaint/ { print $3 }'
}

printf "%7s %11s %12s %9s %12s %9s %12s %9s %9s %11s\n" factor records picture_B B/record export_B \
  wall_s beyond_floor_MB x_picture x_export repaint_ms
for factor in "${factors[@]}"; do
  dir=$work/x$factor
  mkdir -p "$dir"
  for f in "$build"/data/pnt/*.pnt; do
    for _ in $(seq "$factor"); do cat "$f"; done > "$dir/$(basename "$f")"
  done
  records=$(( $(cat "$dir"/*.pnt | wc -c) / 6 ))
  run "$dir" "$work/sizes.gza" > /dev/null
  picture=$(stat -c %s "$dir/map.mf")
  exported=$(stat -c %s "$dir/map.wmf")
  read -r floor _ < <(run "$dir" "$work/size.gza")
  read -r peak wall < <(run "$dir" "$work/map.gza")
  repaint=$(repaint_ms "$dir")
  awk -v f="$factor" -v n="$records" -v p="$picture" -v e="$exported" -v w="$wall" \
    -v fl="$floor" -v pk="$peak" -v r="$repaint" \
    'BEGIN { b = (pk - fl) * 1024; printf "%7d %11d %12d %9.2f %12d %9.2f %12.1f %9.2f %9.2f %11.2f\n",
             f, n, p, p / n, e, w, b / 1048576, b / p, b / e, r }'
  rm -rf "$dir"
done
