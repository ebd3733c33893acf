#!/usr/bin/env bash
# polygon_picture_test.sh GAZMOR_AUTO
#
# A picture of 255 polygons of 16,000 points each (16 MB) pasted from another
# program: its paint keeps to its time limit, so Exit is answered at once
# and the close question follows. A play that fills the polygons whole
# takes minutes each paint; the test's own time limit catches it.
set -euo pipefail
auto=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-polygons.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
python3 "$here/polygon_picture.py" "$work/polygons.wmf" 255 16000
cat >"$work/script.gza" <<'GZA'
screen 1024 768 271 203
clip-load polygons.wmf 8 26500 21200
key Shift+Insert
menustate "Edit"
menu "File" "Exit"
expect box "Drawing has changed" "Do you want to save?"
answer No
GZA
out=$(cd "$work" && XDG_CONFIG_HOME="$work/config" HOME="$work" "$auto" script.gza)
expected='Edit: Undo=grey; Cut=on; Copy=on; Paste=on; Clear All=on
box: "Drawing has changed" "Do you want to save?" [Yes No Cancel]'
if [ "$out" != "$expected" ]; then
  echo "FAILED: the transcript was:"
  echo "$out"
  exit 1
fi
echo "passed: polygon picture"
