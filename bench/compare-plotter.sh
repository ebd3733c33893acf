#!/usr/bin/env bash
# Whole process against whole process: gazmor-auto drawing and copying the
# world map against the reference command-line plotter drawing the same
# layers (shorelines, lakes, islands, rivers, national and state borders)
# from data of the same resolution, in three projections.
#
#   bench/compare-plotter.sh [BUILD_DIR] [RUNS]     (defaults: build, 9)
#
# Installs nothing: the plotter is the set-up script's optional benchmark
# package (`gmt`); without it the script says so and stops. The two
# programs run alternately, RUNS times each per projection; the medians of
# the wall times and their ratio are printed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build "${1:-}"
runs=${2:-9}
bench_needs gmt
bench_work
bench_map_script "$work/map.gza"

# Wall time of one run of a command, in milliseconds.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}


ours() { (cd "$work" && XDG_CONFIG_HOME="$work/config" "$auto" map.gza); }
theirs() { (cd "$work" && GMT_USERDIR="$work/gmt" gmt pscoast "$@" > plot.ps); }

compare() {  # NAME MAPOPTION NORTH SOUTH PLOTTER-ARGS...
  local name=$1 option=$2 north=$3 south=$4
  shift 4
  bench_settings "$option" "$north" "$south" > "$work/config/gazmor/gazmor.ini"
  ours || { echo "$name: gazmor-auto failed" >&2; exit 1; }
  theirs "$@" || { echo "$name: the plotter failed" >&2; exit 1; }
  : > "$work/ours" ; : > "$work/theirs"
  for _ in $(seq "$runs"); do
    wall_ms ours >> "$work/ours"
    wall_ms theirs "$@" >> "$work/theirs"
  done
  local a b
  a=$(median < "$work/ours")
  b=$(median < "$work/theirs")
  awk -v n="$name" -v a="$a" -v b="$b" \
    'BEGIN { printf "%-16s %10.1f %10.1f %8.1fx\n", n, a, b, (a > 0 ? b / a : 0) }'
}

layers=(-Di -W -N1 -N2 -Ir)
printf "%-16s %10s %10s %9s   (medians of %d runs each, ms)\n" projection gazmor plotter ratio "$runs"
compare Equirectangular 0 90 -90 -Rd -JQ0/20c "${layers[@]}"
compare Mercator 1 85 -85 -R-180/180/-85/85 -JM0/20c "${layers[@]}"
compare Satellite 2 90 -90 -Rg -JG-30/40/20c+z18520 "${layers[@]}"
