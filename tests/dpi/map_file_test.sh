#!/usr/bin/env bash
# A map file keeps its physical size between screens: saved at 96 dpi and
# opened at 192 its window's client area is twice as wide and as tall, whole;
# opened at 96 it is as it was; saved at 192 and opened at 96, half.
#
#   map_file_test.sh GAZMOR_AUTO FIXTURE_DIR
set -uo pipefail
auto=$(readlink -f "$1") fixtures=$(readlink -f "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$fixtures"/*.pnt "$scratch/"

fail() { echo "FAILED: $*" >&2; exit 1; }
at96='1920 1080 508 286' at192='3840 2160 508 286'

# run SCREEN LINES...: a gazmor-auto script on that screen.
run() {
  local screen=$1; shift
  printf 'screen %s\n' "$screen" >"$scratch/script"
  printf '%s\n' "$@" >>"$scratch/script"
  (cd "$scratch" && HOME=$scratch XDG_CONFIG_HOME=$scratch/config "$auto" "$scratch/script" \
    >"$scratch/out" 2>&1) || fail "gazmor-auto: $(cat "$scratch/out")"
}
client() { identify -format '%w %h' "$scratch/$1"; }

# save SCREEN W H FILE: a map drawn in a W by H client area, saved.
save() {
  run "$1" "resize $2 $3" 'menu "Draw" "Draw Map"' "shot $scratch/drawn.png main" \
    'menu "File" "Save As..."' "file \"$4\""
  [ "$(client drawn.png)" = "$2 $3" ] || fail "the map was drawn in $(client drawn.png)"
}
# opened SCREEN FILE: the client area's size once FILE is open.
opened() {
  run "$1" 'menu "File" "Open..."' "file \"$2\"" "shot $scratch/opened.png main"
  client opened.png
}

save "$at96" 800 500 small
[ "$(opened "$at192" small.gmp)" = "1600 1000" ] ||
  fail "a 96-dpi map opens at 192 dpi as $(client opened.png), not 1600 by 1000"
[ "$(opened "$at96" small.gmp)" = "800 500" ] ||
  fail "a 96-dpi map opens at 96 dpi as $(client opened.png), not 800 by 500"
save "$at192" 1600 1000 fine
[ "$(opened "$at96" fine.gmp)" = "800 500" ] ||
  fail "a 192-dpi map opens at 96 dpi as $(client opened.png), not 800 by 500"
echo "PASSED"
