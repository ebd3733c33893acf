#!/usr/bin/env bash
# The file dialog in a folder of many entries: gazmor-auto opening File >
# Open where the folder is (it starts there), against opening it elsewhere
# and moving there, and against a run that opens no dialog.
#
#   bench/file_dialog.sh [BUILD_DIR] [ENTRIES] [RUNS]   (defaults: build, 10000, 21)
#
# ENTRIES map files and as many directories. Prints the median wall time
# of each run, and the dialog's share: the run less the one without it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bench_build "${1:-}"
entries=${2:-10000}
runs=${3:-21}
bench_work
source "$bench_root/tests/support/entries.sh"
make_entries "$work/big" "$entries" "$entries"
printf 'quit\n' > "$work/none.gza"
printf '%s\n' 'menu "File" "Open"' 'key Escape' 'quit' > "$work/there.gza"
printf '%s\n' 'menu "File" "Open"' 'file "big"' 'key Escape' 'quit' > "$work/move.gza"
export XDG_CONFIG_HOME="$work/config" HOME="$work"

# wall DIR SCRIPT: the median wall time in ms of RUNS runs in DIR.
wall() {
  local i start
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    (cd "$1" && "$auto" "$2" >/dev/null)
    echo $(( ($(date +%s%N) - start) / 1000 ))
  done | median | awk '{ printf "%.1f", $1 / 1000 }'
}

base=$(wall "$work" "$work/none.gza")
printf "%-34s %9s %9s   (medians of %d runs, %d files and %d directories)\n" \
  run "wall ms" "dialog ms" "$runs" "$entries" "$entries"
printf "%-34s %9s %9s\n" "no dialog" "$base" -
for row in "big:there.gza:opened in the folder" ".:move.gza:opened elsewhere, moved there"; do
  IFS=: read -r dir script name <<<"$row"
  t=$(wall "$work/$dir" "$work/$script")
  printf "%-34s %9s %9.1f\n" "$name" "$t" "$(awk -v a="$t" -v b="$base" 'BEGIN { print a - b }')"
done
