#!/usr/bin/env bash
# The desktop's Xft.dpi sets the program's resolution on a screen that
# reports 96: with 192 in the resource database, a dialog is the size
# gazmor-auto gives it on a 192-dpi screen, twice its 96-dpi size.
#
#   dpi_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"
auto=$(dirname "$gazmor")/gazmor-auto
[ -x "$auto" ] || fail "no gazmor-auto beside $gazmor"
command -v xrdb >/dev/null || fail "xrdb is not installed"

start_display
echo 'Xft.dpi: 192' | xrdb -merge || fail "cannot set Xft.dpi"
cp "$fixtures"/*.pnt "$work/"
start_gazmor

# The same screen in pixels at 192 dpi, for gazmor-auto.
read -r sw sh <<<"$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')"
screen192="$sw $sh $((sw * 254 / 1920)) $((sh * 254 / 1920))"
(cd "$work" && XDG_CONFIG_HOME="$scratch/auto-config" "$auto" - >/dev/null) <<EOF2 ||
screen $screen192
menu "Options"
shot $scratch/options.png active
EOF2
  fail "gazmor-auto could not show Choose Options"
expected=$(identify -format '%w %h' "$scratch/options.png")

xdotool key alt+o
until_ok 10 eval '[ -n "$(xdotool search --onlyvisible --name "^Choose Options\$")" ]' ||
  fail "Choose Options did not open"
dialog=$(xdotool search --onlyvisible --name "^Choose Options\$" | head -1)
until_ok 10 settled "$dialog" || fail "Choose Options did not settle"
keep_screen x11-options-192dpi
[ "$gw $gh" = "$expected" ] || fail "Choose Options is $gw by $gh at Xft.dpi 192, $expected headless"
# 254 pixels tall at 96 dpi.
[ "$gh" -ge 500 ] || fail "Choose Options is $gh tall: not scaled"
xdotool key Escape
echo "PASSED"
