#!/usr/bin/env bash
# The world map's exports and its print as whole processes: gazmor-auto
# drawing the default world map in a 1300 x 700 window on a 1920 x 1080,
# 508 x 286 mm screen, as the renderings test draws it, then exporting it
# (`export map.wmf|svg|pdf|png`, which writes the file atomically and
# durably) or printing it to the PDF printer with the sheet cut to the map.
#
#   bench/exports.sh [BUILD_DIR] [RUNS]     (defaults: build, 9)
#
# The runs go round the kinds in turn, RUNS rounds, each process started
# straight from the timer. Printed for each kind: the median wall time, its
# spread (lowest and highest run), the median less that of the run that
# only draws (what the export or the print adds), and the file's bytes.
# The PDF printer finds no CUPS server here, whatever the machine has.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build "${1:-}"
runs=${2:-9}
bench_needs python3
bench_work
mkdir -p "$work/home"
for kind in draw wmf svg pdf png print; do
  {
    printf '%s\n' 'screen 1920 1080 508 286' 'resize 1300 700' 'menu "Draw" "Draw Map"'
    case $kind in
      draw) ;;
      print) printf '%s\n' 'menu "File" "Print"' 'answer OK' 'answer OK' ;;
      *) echo "export map.$kind" ;;
    esac
  } > "$work/$kind.gza"
done
printf '%s\n' '[windows]' 'device=Gazmor PDF,PDF,FILE:' '[Gazmor PDF,FILE:]' \
  'Media=picture-size' 'Orientation=Landscape' > "$work/config/gazmor/win.ini"

python3 - "$work" "$auto" "$runs" <<'EOF'
import os, statistics, subprocess, sys, time

work, auto, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
kinds = ["draw", "wmf", "svg", "pdf", "png", "print"]
outputs = {"wmf": "map.wmf", "svg": "map.svg", "pdf": "map.pdf", "png": "map.png",
           "print": "home/gazmor-map.pdf"}
env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
           HOME=os.path.join(work, "home"), CUPS_SERVER=os.path.join(work, "no-cups-server"))

def wall_ms(kind):
    start = time.perf_counter_ns()
    done = subprocess.run([auto, kind + ".gza"], cwd=work, env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.perf_counter_ns()
    if done.returncode != 0:
        sys.exit(f"{kind}: gazmor-auto failed")
    return (end - start) / 1e6

for kind in kinds:  # one warm-up run each
    wall_ms(kind)
times = {kind: [] for kind in kinds}
for _ in range(runs):
    for kind in kinds:
        times[kind].append(wall_ms(kind))
base = statistics.median(times["draw"])
with open("/proc/loadavg") as f:
    load = " ".join(f.read().split()[:3])
print(f"whole processes, wall ms: median and lowest-highest of {runs} rounds;"
      f" {os.cpu_count()} cores, load {load}")
print(f"{'run':<8} {'median':>8} {'spread':>15} {'added':>8} {'bytes':>10}")
for kind in kinds:
    t = times[kind]
    m = statistics.median(t)
    size = os.path.getsize(os.path.join(work, outputs[kind])) if kind in outputs else 0
    added = f"{m - base:8.1f}" if kind != "draw" else f"{'':8}"
    print(f"{kind:<8} {m:8.1f} {min(t):7.1f}-{max(t):<7.1f} {added} {size if size else '':>10}")
EOF
