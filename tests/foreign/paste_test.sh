#!/usr/bin/env bash
# Other programs' pictures pasted as they come on the clipboard: their
# size and shape with and without a size of their own, one that tells
# nothing but what it draws, and their text in faces of the metrics they
# were laid out for. See README.md here.
#
#   paste_test.sh GAZMOR_AUTO
#
# Exit status: 0 passed, 1 failed, 77 skipped (rsvg-convert or ImageMagick
# missing).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh" "$1" rsvg-convert convert

# shown WMF W H [EXPORT]: pastes the file as a picture of no size of its
# own into a W x H window and prints the box of what it shows (W H X Y),
# the read-out's corner left out; EXPORT names an SVG to export it to.
shown() {
  printf '%s\n' "screen 1024 768 271 203" "resize $2 $3" "clip-load $1 8 0 0" "key Shift+Insert" \
    "shot $scratch/shown.png" ${4:+"export $4"} >"$scratch/script.gza"
  (cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" "$auto" script.gza >/dev/null) || return 1
  convert "$scratch/shown.png" -crop "${2}x$(($3 - 40))+0+0" +repage -format '%@' info: |
    sed 's/[x+]/ /g'
}
# near VALUE WANT TOLERANCE: |VALUE - WANT| <= TOLERANCE.
near() { awk -v v="$1" -v w="$2" -v t="$3" 'BEGIN { d = v - w; exit !(d <= t && -d <= t) }'; }
# bare WMF: a copy without its placeable header, as a picture comes that
# tells no size: only its window.
bare() { tail -c +23 "$1" >"$scratch/bare-$(basename "$1")" && echo "$scratch/bare-$(basename "$1")"; }

# A circle stays round in windows of any shape: sized from its window at
# the screen's pixels and shrunk into the window, or at the size its
# placeable header tells, the drawing's: 48.5 mm across with its outline,
# 183 pixels here.
declare -A told=([circle-libreoffice]=183 [circle-inkscape]=183)
for name in circle-libreoffice circle-inkscape; do
  for window in "1000 700" "800 800" "500 900"; do
    read -r ww wh <<<"$window"
    read -r w h _ <<<"$(shown "$(bare "$here/$name.wmf")" $window)"
    near "${w:-0}" "${h:-1}" $((${w:-0} / 50 + 1)) || fail "$name in $window: $w x $h is not round"
    [ "${w:-0}" -gt $((ww / 3)) ] && [ "${w:-9999}" -le "$ww" ] && [ "${h:-9999}" -le "$wh" ] ||
      fail "$name in $window: $w x $h does not fit the window"
    read -r w h _ <<<"$(shown "$here/$name.wmf" $window)"
    near "${w:-0}" "${told[$name]}" 3 && near "${h:-0}" "${told[$name]}" 3 ||
      fail "$name with its header in $window: $w x $h, not ${told[$name]} round"
  done
done

# Text lines and a frame in device units, without window records or a
# placeable header: shown whole at their own size, 400 x 170 pixels.
read -r w h x y <<<"$(shown "$here/noextent.wmf" 800 600)"
near "${w:-0}" 400 3 && near "${h:-0}" 170 3 && [ "${x:-1}" = 0 ] && [ "${y:-1}" = 0 ] ||
  fail "the picture without extents shows $w x $h at $x,$y, not 400 x 170 at 0,0"

# lines PNG COUNT: the width of each of COUNT equal bands of the trimmed
# image, in thousandths of the widest.
lines() {
  local w h i widths=()
  convert "$1" -trim +repage "$scratch/trimmed.png"
  read -r w h <<<"$(identify -format '%w %h' "$scratch/trimmed.png")"
  for ((i = 0; i < $2; i++)); do
    widths+=("$(convert "$scratch/trimmed.png" -crop "${w}x$((h / $2))+0+$((i * h / $2))" +repage \
      -trim -format '%w' info:)")
  done
  printf '%s\n' "${widths[@]}" | awk -v w="$w" '{ printf "%d ", $1 * 1000 / w }'
}
# same_lines OURS THEIRS WHAT: each band's width within 3 % of the widest.
same_lines() {
  local -a a b
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  for i in "${!b[@]}"; do
    near "${a[$i]:-0}" "${b[$i]}" 30 || fail "$3: line $((i + 1)) is ${a[$i]:-?}/1000 wide, not ${b[$i]}/1000"
  done
}

# Text laid out for Arial, Times New Roman and Courier New (a centred title
# over three lines) keeps its widths: the faces that stand in have their
# metrics, as in rsvg's rendering of the drawing it came from.
shown "$here/faces-libreoffice.wmf" 800 600 >/dev/null || fail "faces: gazmor-auto failed"
ours=$(lines "$scratch/shown.png" 4)
rsvg-convert -w 800 -o "$scratch/faces-rsvg.png" "$here/faces.svg" || fail "rsvg cannot read faces.svg"
same_lines "$ours" "$(lines "$scratch/faces-rsvg.png" 4)" "faces"

# Text with its own advances, in a document of LibreOffice (ExtTextOut with
# the spacing array; a line in the symbol face): placed as laid out, in
# the faces of those metrics, the symbols as Greek letters.
shown "$here/texts-libreoffice.wmf" 800 600 "$scratch/texts.svg" >/dev/null || fail "texts: gazmor-auto failed"
convert "$scratch/shown.png" -crop 800x560+0+0 +repage "$scratch/texts-ours.png"
rsvg-convert -w 800 -o "$scratch/texts-rsvg.png" "$here/texts.svg" || fail "rsvg cannot read texts.svg"
read -ra ours <<<"$(lines "$scratch/texts-ours.png" 4)"
read -ra theirs <<<"$(lines "$scratch/texts-rsvg.png" 4)"
same_lines "${ours[*]:0:3}" "${theirs[*]:0:3}" "texts"
for family in "Liberation Sans" "Liberation Serif" "Liberation Mono"; do
  grep -q "font-family:'$family'" "$scratch/texts.svg" || fail "texts: no text in $family"
done
grep -q '>αβγ = Σ π</text>' "$scratch/texts.svg" || fail "texts: the symbols are not Greek letters"

[ "$failed" = 0 ] && echo "PASSED"
exit "$failed"
