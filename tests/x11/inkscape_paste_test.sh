#!/usr/bin/env bash
# A drawn map copied in gazmor and pasted into Inkscape with Ctrl+V, as a
# user would: in Inkscape's document the map has the size the read-out
# gave it (its pixels at the screen's millimetres), within 0.5 %, and its
# layers are layers there.
#
#   inkscape_paste_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb or no Inkscape).
set -uo pipefail
command -v inkscape >/dev/null || { echo "SKIPPED: Inkscape is not installed"; exit 77; }
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

start_with_drawn_map
# The map fills the client area below the menu bar: its size in
# millimetres, as the read-out tells it.
read -r sw sh smw smh <<<"$(xdpyinfo 2>/dev/null |
  sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels (\([0-9]*\)x\([0-9]*\) millimeters).*/\1 \2 \3 \4/p')"
[ -n "${smh:-}" ] || fail "cannot read the screen's size"
want_w=$(awk -v p="$mw" -v mm="$smw" -v px="$sw" 'BEGIN { print p * mm / px }')
want_h=$(awk -v p="$((mh - bar))" -v mm="$smh" -v px="$sh" 'BEGIN { print p * mm / px }')

xdotool key ctrl+Insert
svg_offered() { timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx "image/svg+xml"; }
until_ok 10 svg_offered || fail "the clipboard does not offer the SVG"

# An empty A4 document whose user unit is the millimetre.
doc=$scratch/doc.svg
cat >"$doc" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 210 297"></svg>
SVG
mkdir -p "$scratch/inkscape-home"
HOME=$scratch/inkscape-home inkscape "$doc" >"$scratch/inkscape.log" 2>&1 &
started+=("$!")
ink=$(timeout 60 xdotool search --sync --name "doc.svg" | head -1)
[ -n "$ink" ] || fail "Inkscape's window did not appear"
sleep 2
geometry "$ink" || fail "cannot read Inkscape's window"
# A click on its canvas gives it the keyboard; then Paste and Save.
xdotool mousemove $((gx + gw * 3 / 4)) $((gy + gh / 2)) click 1
sleep 0.5
xdotool key ctrl+v
sleep 2
xdotool key ctrl+s
until_ok 20 grep -q '<path' "$doc" || fail "Inkscape saved no pasted map"

# Inkscape answers queries in CSS pixels, 96 an inch; the first line is
# the whole drawing's box.
query=$(HOME=$scratch/inkscape-home inkscape --query-all "$doc" 2>/dev/null)
IFS=, read -r _ _ _ w h <<<"$(head -1 <<<"$query")"
w=$(awk -v v="${w:-0}" 'BEGIN { print v * 25.4 / 96 }')
h=$(awk -v v="${h:-0}" 'BEGIN { print v * 25.4 / 96 }')
near() { awk -v v="$1" -v w="$2" 'BEGIN { d = (v - w) / w; exit !(d <= 0.005 && -d <= 0.005) }'; }
near "$w" "$want_w" && near "$h" "$want_h" ||
  fail "the pasted map is ${w:-?} x ${h:-?} mm in Inkscape, not $want_w x $want_h"
for layer in grid coast frame; do
  grep -q "^$layer," <<<"$query" || fail "no layer $layer in Inkscape's document: $query"
done
echo "PASSED: pasted at $w x $h mm (the read-out's $want_w x $want_h)"
