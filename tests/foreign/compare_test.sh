#!/usr/bin/env bash
# Pastes each metafile of other programs into gazmor-auto and compares what
# it shows with libwmf's rendering; damaged copies must be refused with the
# message while the map stays. See README.md here.
#
#   compare_test.sh GAZMOR_AUTO
#
# Exit status: 0 passed, 1 failed, 77 skipped (wmf2gd or ImageMagick missing).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh" "$1" wmf2gd convert compare

# run SCRIPT: gazmor-auto on the script text, its transcript on stdout.
run() {
  printf '%s\n' "$1" >"$scratch/script.gza"
  (cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" "$auto" script.gza)
}

# The part of the differing pixels (out of 10800) each may have. Wide pens
# end and join round on the raster device where a file asks for flat ends
# and mitres, which the zigzag of `lines` shows most.
declare -A tolerance=(
  [ring-inkscape]=900 [ring-libreoffice]=900
  [letters-inkscape]=900 [letters-libreoffice]=900
  [lines-inkscape]=1500 [lines-libreoffice]=900
  [clipped-libreoffice]=900
)

for name in "${!tolerance[@]}"; do
  wmf=$here/$name.wmf
  # Stretched over half of a 600 x 400 window: the top left 300 x 200.
  run "screen 1024 768 271 203
resize 600 400
clip-load $wmf 8 0 0
key Shift+Insert
shot $scratch/$name.png" >/dev/null || { fail "$name: gazmor-auto failed"; continue; }
  wmf2gd --maxwidth=300 --maxheight=200 --maxsize -o "$scratch/$name-gd.png" "$wmf" >/dev/null 2>&1 ||
    { fail "$name: wmf2gd cannot read it"; continue; }
  convert "$scratch/$name.png" -crop 300x200+0+0 +repage -trim +repage -resize '120x90!' \
    "$scratch/a.png" 2>/dev/null
  convert "$scratch/$name-gd.png" -trim +repage -resize '120x90!' "$scratch/b.png" 2>/dev/null
  differ=$(compare -metric AE -fuzz 25% "$scratch/a.png" "$scratch/b.png" null: 2>&1 | grep -o '^[0-9]*')
  if [ -z "$differ" ] || [ "$differ" -gt "${tolerance[$name]}" ]; then
    fail "$name: $differ pixels differ from libwmf's rendering (at most ${tolerance[$name]})"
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
[ "$failed" = 0 ] && echo "PASSED"
exit "$failed"
