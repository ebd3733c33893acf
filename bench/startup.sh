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
source "$(dirname "$0")/lib.sh"
bench_build "${1:-}"
runs=${2:-31}
bench_needs hyperfine /usr/bin/time python3
bench_work
printf 'screen 1920 1080 508 286\nresize 1024 768\n' > "$work/size.gza"
bench_map_script "$work/map.gza"
bench_settings 1 85 -85 > "$work/config/gazmor/gazmor.ini"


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
