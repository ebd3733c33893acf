# What the benchmarks of the whole program share. Sourced by them after
# `set -euo pipefail`:
#
#   bench_build [BUILD_DIR]  sets build (absolute; default: the checkout's
#                            build) and auto, and stops when either or the
#                            built data set is missing
#   bench_needs TOOL...      stops with 77 (skipped) at the first one missing
#   bench_work               makes the scratch directory $work, removed at
#                            exit, with the data set's point files and an
#                            empty config/gazmor
#   bench_map_script FILE    writes the script of the world map run: the
#                            window sized to 1024 x 768, Draw Map, Copy
#   bench_settings OPTION NORTH SOUTH
#                            the settings of that map: every point layer at
#                            detail 1, no grid, no border
#   median                   the median of the numbers on standard input
bench_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bench_build() {
  build=$(readlink -f "${1:-$bench_root/build}")
  auto=$build/gazmor/gazmor-auto
  [ -x "$auto" ] || { echo "no $auto: build first" >&2; exit 1; }
  [ -f "$build/data/pnt/coast.pnt" ] || { echo "no data set in $build/data/pnt" >&2; exit 1; }
}

bench_needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      { echo "$tool is not installed (scripts/setup-debian.sh --bench installs it)" >&2; exit 77; }
  done
}

bench_work() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$build"/data/pnt/*.pnt "$work/"
  mkdir -p "$work/config/gazmor"
}

bench_map_script() {
  printf '%s\n' 'screen 1920 1080 508 286' 'resize 1024 768' 'menu "Draw" "Draw Map"' \
    'menu "Edit" "Copy"' > "$1"
}

bench_settings() {
  printf '%s\n' '[Gazmor]' isDim=0 "MapOption=$1" West=-180 East=180 "North=$2" "South=$3" \
    SatLat=40 SatLon=-30 SatAlt=10000 SatRot=0 selCoast=1 selIsland=1 selLake=1 selRiver=1 \
    selCountry=1 selState=1 selGrid=0 selBorder=0 MapRes=1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
