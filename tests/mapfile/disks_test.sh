#!/usr/bin/env bash
# A saved map file as other programs read it, and saves that cannot be done.
#
#   disks_test.sh GAZMOR_AUTO FIXTURE_DIR
#
# 1. Draw and save: the file is the metafile its header describes plus the
#    262-byte trailer; libwmf (wmf2svg) and ImageMagick read it as a WMF.
# 2. Save over that file on a full file system (a small tmpfs, mounted and
#    unmounted here when run as root) and in a read-only directory: the
#    message names the file (without its directory) and the reason, the
#    old file stays byte for byte, and closing still asks to save.
set -uo pipefail
auto=$(realpath "$1")
fixtures=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-disks.XXXXXX")
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null; done
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp "$fixtures"/*.pnt "$work/"
mkdir -p "$work/config/gazmor"

run() {  # run SCRIPT: the transcript, with the scratch directory as WORK
  (cd "$work" && XDG_CONFIG_HOME="$work/config" HOME="$work" "$auto" - <<<"$1" 2>>"$work/stderr") |
    sed "s|$work|WORK|g"
}

# ---- 1. The file and its readers -------------------------------------------
out=$(run 'screen 640 480 192 144
resize 600 400
menu "Draw" "Draw Map"
menu "File" "Save As"
file "map"
quit')
[ -z "$out" ] || fail "the save said: $out"
map="$work/map.gmp"
[ -f "$map" ] || fail "no map.gmp"
words=$(od -An -tu4 -j6 -N4 "$map" | tr -d ' ')
[ $((words * 2 + 262)) -eq "$(stat -c %s "$map")" ] ||
  fail "map.gmp is not the metafile ($((words * 2)) bytes) and 262 bytes"
if command -v wmf2svg >/dev/null; then
  wmf2svg -o "$work/map.svg" "$map" >/dev/null 2>&1 && grep -q '<line' "$work/map.svg" ||
    fail "libwmf cannot read map.gmp"
else
  echo "wmf2svg is missing: libwmf is not tried"
fi
if command -v convert >/dev/null; then
  convert "wmf:$map" "$work/map.png" 2>/dev/null && [ -s "$work/map.png" ] ||
    fail "ImageMagick cannot read map.gmp"
else
  echo "ImageMagick is missing: it is not tried"
fi

# ---- 2. Saves that cannot be done ------------------------------------------
failed_save() {  # failed_save DIR REASON
  local dir=$1 reason=$2
  cp "$map" "$dir/map.gmp" 2>/dev/null || true
  local before
  before=$(sha256sum <"$dir/map.gmp")
  local got want
  got=$(run "screen 640 480 192 144
resize 600 400
menu \"Draw\" \"Draw Map\"
menu \"File\" \"Save As\"
file \"${dir#$work/}/map\"
answer Yes
answer OK
key Alt+X
answer Yes
key Escape
key Alt+X
answer No")
  want="box: \"File Exists\" \"File \\\"map.gmp\\\" exists. Overwrite?\" [Yes No]
box: \"File Error\" \"File \\\"map.gmp\\\" cannot be saved: $reason.\" [OK]
box: \"Drawing has changed\" \"Do you want to save?\" [Yes No Cancel]
box: \"Drawing has changed\" \"Do you want to save?\" [Yes No Cancel]"
  [ "$got" = "$want" ] || fail "$reason: got
$got
want
$want"
  [ "$(sha256sum <"$dir/map.gmp")" = "$before" ] || fail "$reason: the old file changed"
  [ "$(ls -A "$dir" | grep -cv '^filler$')" -eq 1 ] || fail "$reason: files left beside it: $(ls -A "$dir")"
}

if [ "$(id -u)" -eq 0 ]; then
  mkdir "$work/full"
  mount -t tmpfs -o size=64k tmpfs "$work/full" || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
  mounted+=("$work/full")
  cp "$map" "$work/full/map.gmp"
  dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null  # until the disk is full
  failed_save "$work/full" "No space left on device"

  mkdir "$work/ro"
  cp "$map" "$work/ro/map.gmp"
  mount --bind "$work/ro" "$work/ro" && mounted+=("$work/ro") &&
    mount -o remount,bind,ro "$work/ro" || fail "cannot make a read-only directory"
  failed_save "$work/ro" "Read-only file system"
else
  echo "not root: no tmpfs; the read-only directory is a mode"
  mkdir "$work/ro"
  cp "$map" "$work/ro/map.gmp"
  chmod 555 "$work/ro"
  failed_save "$work/ro" "Permission denied"
fi
echo "map files on disks: ok"
