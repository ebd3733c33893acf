#!/usr/bin/env bash
# The real program in a real window: gazmor on a private Xvfb display,
# driven by xdotool as a user would drive it: a map drawn through the menu,
# the clipboard's forms read by another program, another program's picture
# pasted, the window closed and the save question answered No.
#
#   smoke_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Point files come from $GAZMOR_BUILD_DIR/data/pnt when the data has been
# built, else from FIXTURE_DIR. With $GAZMOR_SCREENS_DIR set, screenshots of
# the drawn map, the open Draw menu and the close question are left there.
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

start_display
real_points || cp "$fixtures"/*.pnt "$work/"
start_gazmor

# ---- Draw > Draw Map with the mouse ----
draw_map
until_ok 30 map_drawn || fail "no map in the window: coast green and border black missing"
sleep 0.5
keep_screen x11-world-map

# ---- A rubber band dragged out of the window keeps following the pointer ----
x0=$((mx + 276)) y0=$((my + 176)) y1=$((my + 426))
xdotool mousemove "$x0" "$y0" mousedown 1 mousemove $((x0 + 100)) $((y0 + 50)) \
  mousemove $((mx + mw + 100)) "$y1"
sleep 0.5
screenshot "$scratch/drag.png"
xdotool mouseup 1
# Its bottom edge, drawn inverted on the row above the pointer or on its
# row, runs on to the window's right side.
edge=$((mx + mw - 10 - x0 - 10))
white=$(pixels "#FFFFFF" "$scratch/drag.png" $((x0 + 10)) $((y1 - 1)) "$edge" 2)
[ "$white" -lt $((edge + edge / 5)) ] || fail "no rubber band out to the window's edge ($white of $((2 * edge)) white)"

# ---- Edit > Copy by its key, read back by another program ----
xdotool key ctrl+Insert
has_targets() {
  targets=$(timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null) &&
    grep -qx "application/x-gazmor-metafile-picture" <<<"$targets"
}
until_ok 10 has_targets || fail "the clipboard does not offer the picture"
for target in application/x-gazmor-metafile-picture image/x-wmf image/svg+xml image/png; do
  grep -qx "$target" <<<"$targets" || fail "clipboard target $target missing: $targets"
done
timeout 10 xclip -selection clipboard -t image/png -o >"$scratch/clip.png" || fail "no PNG from the clipboard"
[ "$(od -An -tx1 -N8 "$scratch/clip.png" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "clipboard PNG is not a PNG"
read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$scratch/clip.png")"
png_w=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
png_h=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
# The map's size, as the window shows it.
map_h=$((mh - bar))
[ $((png_w - mw)) -le 2 ] && [ $((mw - png_w)) -le 2 ] || fail "clipboard PNG is $png_w wide, the map $mw"
[ $((png_h - map_h)) -le 3 ] && [ $((map_h - png_h)) -le 3 ] || fail "clipboard PNG is $png_h high, the map $map_h"
timeout 10 xclip -selection clipboard -t image/x-wmf -o >"$scratch/clip.wmf" || fail "no WMF from the clipboard"
[ "$(od -An -tx1 -N4 "$scratch/clip.wmf" | tr -d ' \n')" = "d7cdc69a" ] || fail "clipboard WMF has no placeable header"
# An independent reader takes it.
wmf2svg -o "$scratch/wmf.svg" "$scratch/clip.wmf" >/dev/null 2>&1 && grep -q "<svg" "$scratch/wmf.svg" ||
  fail "libwmf cannot read the clipboard WMF"
timeout 40 xclip -selection clipboard -t image/svg+xml -o >"$scratch/clip.svg" || fail "no SVG from the clipboard"
grep -q "<svg" "$scratch/clip.svg" || fail "clipboard SVG is not SVG"
# The coast in its own layer, in its colour.
sed -n '/<g id="coast" inkscape:groupmode="layer"/,/<\/g>/p' "$scratch/clip.svg" | grep -q "stroke:#008000" ||
  fail "clipboard SVG has no coast layer of coast strokes"

# ---- Another program's WMF, pasted and copied again ----
xclip -quiet -selection clipboard -t image/x-wmf -i "$scratch/clip.wmf" >/dev/null 2>&1 &
started+=("$!")
foreign_owner() { ! timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q gazmor; }
until_ok 5 foreign_owner || fail "xclip did not take the clipboard"
xdotool key shift+Insert
sleep 1
xdotool key ctrl+Insert
until_ok 10 has_targets || fail "the pasted picture was not copied again"
timeout 10 xclip -selection clipboard -t application/x-gazmor-metafile-picture -o >"$scratch/again.bin" ||
  fail "no private form after the paste"
[ "$(od -An -tx1 -N2 "$scratch/again.bin" | tr -d ' \n')" = "0800" ] || fail "pasted picture is not MM_ANISOTROPIC"
cmp -s <(tail -c +13 "$scratch/again.bin") <(tail -c +23 "$scratch/clip.wmf") ||
  fail "the metafile changed on its way through another program"

# ---- Closing: the save question, answered No ----
close_without_saving x11-save-question
echo "PASSED"
