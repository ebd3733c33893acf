#!/usr/bin/env bash
# The whole process around the drawing: gazmor-auto only sizing its window
# (start-up and exit), and sizing, drawing and copying the world map (1024 x
# 768, every point layer, detail 1), as compare-plotter.sh runs it.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 31)
#
# Prints the medians of the wall times (hyperfine) and of the page faults
# (faults are slow on virtual machines, and do not depend on the load).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$(readlink -f "${1:-$root/build}")
runs=${2:-31}
auto=$build/gazmor/gazmor-auto
[ -x "$auto" ] || { echo "no $auto: build first" >&2; exit 1; }
[ -f "$build/data/pnt/coast.pnt" ] || { echo "no data set in $build/data/pnt" >&2; exit 1; }
for tool in hyperfine /usr/bin/time python3; do
  command -v "$tool" >/dev/null ||
    { echo "$tool is not installed (scripts/setup-debian.sh --bench installs it)" >&2; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build"/data/pnt/*.pnt "$work/"
mkdir -p "$work/config/gazmor"
printf 'screen 1920 1080 508 286\nresize 1024 768\n' > "$work/size.gza"
printf 'screen 1920 1080 508 286\nresize 1024 768\nmenu "Draw" "Draw Map"\nmenu "Edit" "Copy"\n' \
  > "$work/map.gza"
printf '[Gazmor]\nisDim=0\nMapOption=1\nWest=-180\nEast=180\nNorth=85\nSouth=-85\n%s\n' \
  'selCoast=1
selIsland=1
selLake=1
selRiver=1
selCountry=1
selState=1
selGrid=0
selBorder=0
MapRes=1' > "$work/config/gazmor/gazmor.ini"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cd "$work"
export XDG_CONFIG_HOME="$work/config"
hyperfine -N -w 3 -r "$runs" --export-json "$work/times.json" "$auto size.gza" "$auto map.gza" \
  >/dev/null 2>&1 || { echo "gazmor-auto failed" >&2; exit 1; }
# The runs' medians, in the order above.
mapfile -t walls < <(python3 -c '
import json, sys
for r in json.load(open(sys.argv[1]))["results"]: print(r["median"] * 1000)' "$work/times.json")

printf "%-22s %10s %8s   (medians of %d runs each)\n" run "wall ms" faults "$runs"
i=0
for row in "size.gza:window sized only" "map.gza:map drawn, copied"; do
  for _ in 1 2 3; do /usr/bin/time -f '%R' "$auto" "${row%%:*}" 2>&1 >/dev/null | tail -1; done \
    > "$work/faults"
  awk -v n="${row#*:}" -v w="${walls[$i]}" -v f="$(median < "$work/faults")" \
    'BEGIN { printf "%-22s %10.1f %8d\n", n, w, f }'
  i=$((i + 1))
done
