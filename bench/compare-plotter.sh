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
# programs run alternately, RUNS times each per projection, each started
# straight from the timer (no shell around either); the medians of the wall
# times, their spread (lowest and highest run) and the ratio of the medians
# are printed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build "${1:-}"
runs=${2:-9}
bench_needs gmt python3
bench_work
bench_map_script "$work/map.gza"

# alternate NAME RUNS -- OURS... -- THEIRS...: both commands run in $work,
# ours with the scratch settings, theirs writing plot.ps; one line of
# medians, spreads and ratio.
alternate() {
  python3 - "$work" "$@" <<'EOF'
import os, statistics, subprocess, sys, time

work, name, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
rest = sys.argv[4:]
split = rest.index("--", 1)
ours, theirs = rest[1:split], rest[split + 1:]
ours_env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
theirs_env = dict(os.environ, GMT_USERDIR=os.path.join(work, "gmt"))

def wall_ms(argv, env, out):
    with open(out, "wb") as sink:
        start = time.perf_counter_ns()
        done = subprocess.run(argv, cwd=work, env=env, stdout=sink, stderr=subprocess.DEVNULL)
        end = time.perf_counter_ns()
    if done.returncode != 0:
        sys.exit(f"{name}: {argv[0]} failed")
    return (end - start) / 1e6

a, b = [], []
for _ in range(runs):
    a.append(wall_ms(ours, ours_env, os.devnull))
    b.append(wall_ms(theirs, theirs_env, os.path.join(work, "plot.ps")))
ma, mb = statistics.median(a), statistics.median(b)
print(f"{name:<16} {ma:8.1f} {min(a):7.1f}-{max(a):<7.1f} {mb:8.1f} {min(b):7.1f}-{max(b):<7.1f}"
      f" {mb / ma if ma > 0 else 0:7.1f}x")
EOF
}

compare() {  # NAME MAPOPTION NORTH SOUTH PLOTTER-ARGS...
  local name=$1 option=$2 north=$3 south=$4
  shift 4
  bench_settings "$option" "$north" "$south" > "$work/config/gazmor/gazmor.ini"
  # One run of each first, so that both start from warm caches.
  alternate "$name" 1 -- "$auto" map.gza -- gmt pscoast "$@" > /dev/null
  alternate "$name" "$runs" -- "$auto" map.gza -- gmt pscoast "$@"
}

layers=(-Di -W -N1 -N2 -Ir)
echo "whole processes, wall ms: median and lowest-highest of $runs alternate runs each;" \
  "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-16s %8s %15s %8s %15s %8s\n" projection gazmor spread plotter spread ratio
compare Equirectangular 0 90 -90 -Rd -JQ0/20c "${layers[@]}"
compare Mercator 1 85 -85 -R-180/180/-85/85 -JM0/20c "${layers[@]}"
compare Satellite 2 90 -90 -Rg -JG-30/40/20c+z18520 "${layers[@]}"
