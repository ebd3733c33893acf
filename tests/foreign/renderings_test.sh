#!/usr/bin/env bash
# The renderings for other programs, as `export` writes them, opened by
# those programs: libwmf, ImageMagick, rsvg, Inkscape and poppler; the
# SVG's layers as Inkscape lists them. Each must
# show the whole map (the frame on all four sides) at its drawn size: a
# 1300 x 700 window on a 1920 x 1080 screen of 508 x 286 mm, 343.96 x
# 185.37 mm.
#
#   renderings_test.sh GAZMOR_AUTO
#
# Exit status: 0 passed, 1 failed, 77 skipped (a reader missing).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh" "$1" wmf2gd convert identify rsvg-convert inkscape pdfinfo

(cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" "$auto" - >/dev/null) <<'SCRIPT' || fail "gazmor-auto failed"
screen 1920 1080 508 286
resize 1300 700
menu "Draw" "Draw Map"
export map.wmf
export map.svg
export map.pdf
export map.png
SCRIPT

# near VALUE WANT TOLERANCE: |VALUE - WANT| <= TOLERANCE.
near() { awk -v v="$1" -v w="$2" -v t="$3" 'BEGIN { d = v - w; exit !(d <= t && -d <= t) }'; }

# framed PNG WHAT [SIDES]: the frame is on the sides of the image (left,
# right, top, bottom; all four by default). Readers that smooth a one-pixel
# line at a smaller scale draw it light grey.
framed() {
  local w h side
  read -r w h <<<"$(identify -format '%w %h' "$1")"
  local -A strips=([left]="4x$h+0+0" [right]="4x$h+$((w - 4))+0" [top]="${w}x4+0+0"
                   [bottom]="${w}x4+0+$((h - 4))")
  for side in ${3:-left right top bottom}; do
    side=${strips[$side]}
    local mean
    mean=$(convert "$1" -crop "$side" +repage -colorspace gray -threshold 99% -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m < 0.9) }' || { fail "$2: no frame in $side"; return; }
  done
}

# libwmf and ImageMagick read the placeable header's size (at 72 dpi
# ImageMagick: 975 x 525 pixels; libwmf within its 768-pixel default).
wmf2gd -o "$scratch/gd.png" "$scratch/map.wmf" >/dev/null 2>&1 || fail "libwmf cannot read the WMF"
read -r w h <<<"$(identify -format '%w %h' "$scratch/gd.png")"
near "$(echo "$w / $h" | bc -l)" 1.8555 0.01 || fail "libwmf: $w x $h is not the map's shape"
framed "$scratch/gd.png" libwmf
convert "$scratch/map.wmf" "$scratch/im.png" 2>/dev/null || fail "ImageMagick cannot read the WMF"
read -r w h <<<"$(identify -format '%w %h' "$scratch/im.png")"
near "$w" 975 2 && near "$h" 525 2 || fail "ImageMagick: the WMF is $w x $h at 72 dpi, not 975 x 525"
# ImageMagick smooths the frame inside the bottom edge away, at 3/4 scale.
framed "$scratch/im.png" ImageMagick "left right top"

# rsvg, ImageMagick and Inkscape take the SVG at 96 dpi: 1300 x 701 pixels.
rsvg-convert "$scratch/map.svg" -o "$scratch/rsvg.png" || fail "rsvg cannot read the SVG"
read -r w h <<<"$(identify -format '%w %h' "$scratch/rsvg.png")"
near "$w" 1300 2 && near "$h" 701 2 || fail "rsvg: the SVG is $w x $h, not 1300 x 701"
framed "$scratch/rsvg.png" rsvg
convert "$scratch/map.svg" "$scratch/im-svg.png" 2>/dev/null || fail "ImageMagick cannot read the SVG"
read -r w h <<<"$(identify -format '%w %h' "$scratch/im-svg.png")"
near "$w" 1300 2 && near "$h" 701 2 || fail "ImageMagick: the SVG is $w x $h, not 1300 x 701"
read -r w h <<<"$(inkscape --query-width --query-height "$scratch/map.svg" 2>/dev/null | tr '\n' ' ')"
near "$w" 1300 2 && near "$h" 701 2 || fail "Inkscape: the SVG is $w x $h, not 1300 x 701"

# Each layer is a group of its own that Inkscape takes as a layer, in the
# order of drawing; the grid and the frame (the layers this map's data
# draws) span the map.
layers=$(grep -o '<g id="[a-z]*" inkscape:groupmode="layer" inkscape:label="[a-z]*"' "$scratch/map.svg" |
  cut -d'"' -f2 | tr '\n' ' ')
[ "$layers" = "grid coast island lake river country state frame " ] ||
  fail "the SVG's layers are '$layers'"
query=$(inkscape --query-all "$scratch/map.svg" 2>/dev/null)
for layer in grid frame; do
  IFS=, read -r _ _ _ w h <<<"$(grep "^$layer," <<<"$query")"
  near "${w:-0}" 1300 2 && near "${h:-0}" 701 2 || fail "Inkscape: layer $layer is '$w x $h', not the map"
done
[ "$(grep -o '^\(grid\|frame\),' <<<"$query" | tr -d '\n')" = "grid,frame," ] ||
  fail "Inkscape's layers are not grid, then frame: $query"

# On a screen of another density the page keeps the map's millimetres and
# its user units stay CSS pixels, which a paste into Inkscape takes them
# for: 1300 pixels over 406 mm of 1920 are 274.9 mm, 1038.9 CSS pixels.
(cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" "$auto" - >/dev/null) <<'SCRIPT' || fail "gazmor-auto failed"
screen 1920 1080 406 229
resize 1300 700
menu "Draw" "Draw Map"
export dense.svg
SCRIPT
grep -q 'width="274.89mm"' "$scratch/dense.svg" || fail "the SVG on a dense screen is not 274.89 mm wide"
w=$(inkscape --query-width "$scratch/dense.svg" 2>/dev/null)
near "$w" 1038.9 5.2 || fail "Inkscape takes the dense screen's map as $w CSS pixels, not 1038.9"

# LibreOffice, where it is installed, shows the grid dotted as the window
# does: along a grid line's band, ink and gaps take turns hundreds of times
# (a solid line, as its reading of our pen would be, not at all).
if command -v soffice >/dev/null; then
  mkdir -p "$scratch/office"
  cp "$scratch/map.wmf" "$scratch/office/grid.wmf"
  timeout 200 soffice -env:UserInstallation="file://$scratch/office/profile" --headless \
    --convert-to png --outdir "$scratch/office" "$scratch/office/grid.wmf" >/dev/null 2>&1 ||
    fail "LibreOffice cannot read the WMF"
  convert "$scratch/office/grid.png" -trim +repage -colorspace gray -negate -threshold 10% "$scratch/lo.png"
  read -r w h <<<"$(identify -format '%w %h' "$scratch/lo.png")"
  # The band about the grid line at 60 degrees north, a sixth of the way down.
  turns=$(convert "$scratch/lo.png" -crop "${w}x$((h / 10))+0+$((h / 6 - h / 20))" +repage \
    -scale "${w}x1!" -threshold 1% txt:- | tail -n +2 |
    awk '{ on = ($0 ~ /#FFFFFF/); if (NR > 1 && on != last) n++; last = on } END { print n + 0 }')
  [ "$turns" -gt 100 ] || fail "LibreOffice draws the grid solid ($turns turns along a line)"
else
  echo "LibreOffice is not installed: its reading of the grid is not checked"
fi

# The PDF page is the map's size in points.
page=$(pdfinfo "$scratch/map.pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
read -r w h <<<"$page"
near "$w" 975 1 && near "$h" 525.5 1 || fail "the PDF page is $page pts, not 975 x 525.5"

# The PNG tells its density: 1299 pixels over 343.96 mm, 95.9 per inch.
read -r w h x <<<"$(identify -units PixelsPerInch -format '%w %h %x' "$scratch/map.png")"
near "$w" 1300 2 && near "$h" 700 2 || fail "the PNG is $w x $h"
near "$x" 95.9 0.2 || fail "the PNG says $x pixels an inch"
framed "$scratch/map.png" PNG

[ "$failed" = 0 ] && echo "PASSED"
exit "$failed"
