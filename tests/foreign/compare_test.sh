#!/usr/bin/env bash
# Pastes each metafile of other programs into gazmor-auto and compares what
# it shows with libwmf's rendering; damaged copies must be refused with the
# message while the map stays. See README.md here.
#
#   compare_test.sh GAZMOR_AUTO
#
# Exit status: 0 passed, 1 failed, 77 skipped (wmf2gd, rsvg-convert or
# ImageMagick missing).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh" "$1" wmf2gd rsvg-convert convert compare

# run SCRIPT: gazmor-auto on the script text, its transcript on stdout.
run() {
  printf '%s\n' "$1" >"$scratch/script.gza"
  (cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" "$auto" script.gza)
}

# The part of the differing pixels (out of 10800) each may have. Wide pens
# end and join round on the raster device where a file asks for flat ends
# and mitres, which the zigzag of `lines` shows most; libwmf blends the
# pixels of an enlarged bitmap, where we repeat them, as the `image` ones show.
declare -A tolerance=(
  [ring-inkscape]=900 [ring-libreoffice]=900
  [letters-inkscape]=900 [letters-libreoffice]=900
  [lines-inkscape]=1500 [lines-libreoffice]=900
  [clipped-libreoffice]=900
  [text-inkscape]=900 [text-libreoffice]=900
  [image-inkscape]=1500 [image-libreoffice]=1500
  [circle-inkscape]=900 [circle-libreoffice]=900
  [rotated-inkscape]=900 [rotated-libreoffice]=900
)
# Compared with rsvg's rendering of the SVG they came from, not libwmf's:
# libwmf sets the text records' letters smaller and drops most of the
# second line, so it is no measure for them. (Inkscape writes its text as
# outlines, which libwmf draws well.)
declare -A from_svg=([text-libreoffice]=text [rotated-libreoffice]=rotated)

for name in "${!tolerance[@]}"; do
  wmf=$here/$name.wmf
  # Pasted without a size of its own: at the size its placeable header
  # tells, in a 600 x 400 window, the read-out's corner left out.
  run "screen 1024 768 271 203
resize 600 400
clip-load $wmf 8 0 0
key Shift+Insert
shot $scratch/$name.png" >/dev/null || { fail "$name: gazmor-auto failed"; continue; }
  if [ -n "${from_svg[$name]:-}" ]; then
    rsvg-convert -w 600 -h 300 -o "$scratch/$name-gd.png" "$here/${from_svg[$name]}.svg" ||
      { fail "$name: rsvg cannot read its SVG"; continue; }
  else
    wmf2gd --maxwidth=300 --maxheight=200 --maxsize -o "$scratch/$name-gd.png" "$wmf" >/dev/null 2>&1 ||
      { fail "$name: wmf2gd cannot read it"; continue; }
  fi
  convert "$scratch/$name.png" -crop 600x360+0+0 +repage -trim +repage -resize '120x90!' \
    "$scratch/a.png" 2>/dev/null
  convert "$scratch/$name-gd.png" -trim +repage -resize '120x90!' "$scratch/b.png" 2>/dev/null
  differ=$(compare -metric AE -fuzz 25% "$scratch/a.png" "$scratch/b.png" null: 2>&1 | grep -o '^[0-9]*')
  if [ -z "$differ" ] || [ "$differ" -gt "${tolerance[$name]}" ]; then
    fail "$name: $differ pixels differ from ${from_svg[$name]:+rsvg's rendering of }${from_svg[$name]:-libwmf's rendering} (at most ${tolerance[$name]})"
  else
    echo "$name: $differ of 10800 pixels differ (at most ${tolerance[$name]})"
  fi
done

# Damaged copies: the map drawn before stays, with the message.
wmf=$here/ring-libreoffice.wmf
size=$(stat -c %s "$wmf")
head -c $((size - 40)) "$wmf" >"$scratch/truncated.wmf"
head -c 40 "$wmf" >"$scratch/header-only.wmf"
{ head -c 40 "$wmf"; printf '\xff\xff\x00\x00'; tail -c +45 "$wmf"; } >"$scratch/overlong.wmf"
head -c 3000 /dev/urandom >"$scratch/random.wmf"
for damaged in truncated header-only overlong random; do
  out=$(run "screen 1024 768 271 203
resize 300 200
menu \"Draw\" \"Draw Map\"
clip-load $scratch/$damaged.wmf 8 0 0
key Shift+Insert
expect box \"Gazmor\" \"The picture on the clipboard cannot be read.\"
answer OK
menustate \"Edit\"" 2>&1)
  grep -q '^Edit: Undo=grey; Cut=on; Copy=on' <<<"$out" || fail "$damaged: the map did not stay: $out"
done

# patch FILE OFFSET BYTES...: a copy of FILE in the scratch directory with
# the bytes (as printf escapes) written at OFFSET; its path on stdout.
patch() {
  local copy=$scratch/patched-$RANDOM.wmf
  cp "$1" "$copy"
  printf "${*:3}" | dd of="$copy" bs=1 seek="$2" conv=notrunc status=none
  echo "$copy"
}
# A text record claiming more than the data: refused like the others.
overlong=$(patch "$here/text-libreoffice.wmf" 2108 '\xff\xff\x00\x00')
out=$(run "screen 1024 768 271 203
resize 300 200
menu \"Draw\" \"Draw Map\"
clip-load $overlong 8 0 0
key Shift+Insert
expect box \"Gazmor\" \"The picture on the clipboard cannot be read.\"
answer OK
menustate \"Edit\"" 2>&1)
grep -q '^Edit: Undo=grey; Cut=on; Copy=on' <<<"$out" || fail "text record overlong: the map did not stay: $out"

# Damage inside records that keep their size pastes the rest: a text whose
# count runs beyond its record has lost its position (stored after the
# text) and is left out, the second line drawn; a bitmap whose header
# claims a larger header and 60000 rows is left out, the frame beside it
# drawn.
# shown WMF: the bounds of what the pasted picture shows.
shown() {
  run "screen 1024 768 271 203
resize 600 400
clip-load $1 8 0 0
key Shift+Insert
shot $scratch/damaged.png" >/dev/null || return 1
  convert "$scratch/damaged.png" -crop 600x360+0+0 +repage -format '%@' info:
}
# box BOUNDS: its width, height, left and top, from ImageMagick's WxH+X+Y.
box() { [[ $1 =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && echo "${BASH_REMATCH[@]:1}"; }
read -r fw fh _ ft <<<"$(box "$(shown "$here/text-libreoffice.wmf")")" || fail "text: gazmor-auto failed"
read -r w _ _ t <<<"$(box "$(shown "$(patch "$here/text-libreoffice.wmf" 2114 '\xff\x7f')")")" ||
  fail "text count: gazmor-auto failed"
[ "${w:-0}" -gt $((fw / 3)) ] && [ "${t:-0}" -gt $((ft + fh / 2)) ] ||
  fail "text count beyond its record: not the second line alone (${w:-}x at ${t:-} of ${ft:-}+${fh:-})"
read -r fw _ fl _ <<<"$(box "$(shown "$here/image-libreoffice.wmf")")" || fail "image: gazmor-auto failed"
read -r _ _ l _ <<<"$(box "$(shown "$(patch "$(patch "$here/image-libreoffice.wmf" 3174 '\x00\x00\xff\x7f')" 3182 '\x60\xea\x00\x00')")")" ||
  fail "lying bitmap header: gazmor-auto failed"
[ "${l:-0}" -gt $((fl + fw * 2 / 5)) ] ||
  fail "lying bitmap header: the bitmap was drawn or the frame is missing (left ${l:-} of ${fl:-}+${fw:-})"
[ "$failed" = 0 ] && echo "PASSED"
exit "$failed"
