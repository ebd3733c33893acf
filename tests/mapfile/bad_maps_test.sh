#!/usr/bin/env bash
# Map files that cannot be opened, given on the command line and chosen in
# Open over a drawn map: each says why in its own message ("is invalid", or
# the system's reason), and the map in the window stays as it was.
#
#   bad_maps_test.sh GAZMOR_AUTO FIXTURE_DIR
set -uo pipefail
auto=$(realpath "$1")
fixtures=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-bad-maps.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
cp "$fixtures"/*.pnt "$work/"
mkdir -p "$work/config/gazmor"

run() {  # run SCRIPT [FILE]: the transcript, FILE given to open at start
  local script=$1
  shift
  (cd "$work" && XDG_CONFIG_HOME="$work/config" HOME="$work" "$auto" - "$@" <<<"$script" 2>&1)
}

draw='screen 640 480 192 144
resize 600 400
menu "Draw" "Draw Map"'
out=$(run "$draw
menu \"File\" \"Save As\"
file \"map\"
shot before.png
quit")
[ -z "$out" ] && [ -f "$work/map.gmp" ] || { echo "FAILED: no map saved: $out"; exit 1; }

# The bad files, made from the saved map (18-byte header, records, the
# 262-byte trailer).
python3 - "$work" <<'PY'
import os, struct, sys
work = sys.argv[1]
data = open(os.path.join(work, "map.gmp"), "rb").read()
def put(name, b):
    open(os.path.join(work, name), "wb").write(b)
put("zero-record.gmp", data[:18] + b"\0\0\0\0" + data[22:])
put("huge-record.gmp", data[:18] + struct.pack("<I", 0x7FFFFFFF) + data[22:])
header = bytearray(data[:18])
header[6:10] = struct.pack("<I", 9)
put("header-only.gmp", bytes(header) + data[-262:])
PY
ln -s nowhere.gmp "$work/dangling.gmp"
ln -s loop-b.gmp "$work/loop-a.gmp"
ln -s loop-a.gmp "$work/loop-b.gmp"
truncate -s 5G "$work/huge.gmp"

invalid='is invalid.'
missing='cannot be opened: No such file or directory.'
cases=(
  "missing.gmp|$missing"
  "dangling.gmp|$missing"
  "loop-a.gmp|cannot be opened: Too many levels of symbolic links."
  "zero-record.gmp|$invalid"
  "huge-record.gmp|$invalid"
  "header-only.gmp|$invalid"
  "huge.gmp|cannot be opened: File too large."
)
for c in "${cases[@]}"; do
  name=${c%%|*}
  box="box: \"File Error\" \"File \\\"$name\\\" ${c#*|}\" [OK]"

  got=$(run "screen 640 480 192 144
answer OK
expect main
menustate \"File\"
quit" "$name")
  want="$box
File: New=on; Open...=on; Save=grey; Save As...=grey; Printer Setup...=on; Print=grey; Exit=on"
  [ "$got" = "$want" ] || fail "$name on the command line: got
$got
want
$want"

  rm -f "$work/after.png"
  got=$(run "$draw
menu \"File\" \"Open\"
file \"$name\"
answer OK
expect main
shot after.png
quit")
  [ "$got" = "$box" ] || fail "$name in Open: got
$got
want
$box"
  cmp -s "$work/before.png" "$work/after.png" || fail "$name in Open: the map changed"
  printf '%-16s %s\n' "$name" "${box#box: }"
done

[ "$failures" = 0 ] || exit 1
echo "passed: bad map files"
