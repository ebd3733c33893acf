#!/usr/bin/env bash
# Printer Setup and the PDF printer where nothing can be written: a settings
# directory and an output directory that are read-only or full (small
# tmpfs mounts where this user may mount, else a directory without write
# permission, and no full case). Each says so, leaves no partial file, and
# Printer Setup's choice still holds for the rest of the run.
#   unwritable_test.sh GAZMOR_AUTO POINT_FILE_DIR
set -uo pipefail
source "$(dirname "$0")/lib.sh"
need_tools pdfinfo pdftoppm python3
export CUPS_SERVER=$scratch/no-cups-server

mounts=()
unmount_all() { for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done; }
cleanup_hooks+=(unmount_all)
probe=$scratch/probe && mkdir -p "$probe"
can_mount=0
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k tmpfs "$probe" 2>/dev/null; then
  umount "$probe"
  can_mount=1
fi

# make_unwritable DIR read-only|full: DIR keeps its files and takes no more.
make_unwritable() {
  local dir=$1 how=$2
  if [ $can_mount = 0 ]; then
    chmod a-w "$dir"
    return
  fi
  local keep=$scratch/keep && rm -rf "$keep" && cp -a "$dir" "$keep"
  mount -t tmpfs -o size=64k tmpfs "$dir" || fail "cannot mount a tmpfs on $dir"
  mounts=("$dir" "${mounts[@]}")
  cp -a "$keep"/. "$dir"/
  if [ "$how" = read-only ]; then
    mount -o remount,ro "$dir" || fail "cannot make $dir read-only"
  else
    dd if=/dev/zero of="$dir/.filler" bs=4k 2>/dev/null
    [ "$(df --output=avail "$dir" | tail -1)" -eq 0 ] || fail "$dir is not full"
  fi
}
release() {
  unmount_all
  mounts=()
}
ways=(read-only)
[ $can_mount = 1 ] && ways+=(full)

pdf_entry='[windows]\ndevice=Gazmor PDF,PDF,FILE:\n'
settings=$scratch/run/config/gazmor

# --- Printer Setup into a settings directory that takes nothing: the
# message, win.ini as it was, and the printer and paper chosen in force for
# the rest of the run (the PDF printer in place of a queue gone).
gone_entry='[windows]\ndevice=gone,CUPS,gone\n'
for how in "${ways[@]}"; do
  fresh_run "$gone_entry"
  make_unwritable "$settings" "$how"
  run_script "$map_160x80"'
menu "File" "Printer Setup"
set 400 "Gazmor PDF - writes a PDF file"
set 100 "Letter (8.5 x 11 in)"
press 201
press 1
answer OK
menu "File" "Printer Setup"
show 400
show 201
press 2
menu "File" "Print"
answer OK
answer OK'
  out=$scratch/run/home/gazmor-map.pdf
  reason=$([ "$how" = full ] && echo "No space left on device" || echo "Read-only file system")
  [ $can_mount = 0 ] && reason="Permission denied"
  expect_transcript "box: \"Printer Setup\" \"The printer settings could not be stored in $settings/win.ini ($reason). They are used until the program ends.\" [OK]
400 = [*\"Gazmor PDF - writes a PDF file\"]
201 = 1
box: \"Print Map\" \"Prepare printer.\" [OK Cancel]
printed: $out
box: \"Print Map\" \"Printed to the file $out.\" [OK]" "Printer Setup, $how settings"
  [ "$(cat "$settings/win.ini")" = "$(printf '%b' "$gone_entry")" ] ||
    fail "Printer Setup, $how settings: win.ini became $(cat "$settings/win.ini")"
  [ -z "$(ls -A "$settings" | grep -v -e '^win.ini$' -e '^gazmor.ini$' -e '^.filler$')" ] ||
    fail "Printer Setup, $how settings: left $(ls -A "$settings")"
  expect_pdf "$out" 279.4 215.9 "Letter landscape kept for the run, $how settings"
  release
done

# --- the PDF printer's file where it cannot be written: a full directory
# fails when the file is written, after the page was made; a read-only one
# before the job starts. Either says so and leaves nothing.
for how in "${ways[@]}"; do
  fresh_run "$pdf_entry"'[Gazmor PDF,FILE:]\nFile='"$scratch/run/out/map.pdf"'\n'
  mkdir -p "$scratch/run/out"
  make_unwritable "$scratch/run/out" "$how"
  run_script "$map_160x80"'
menu "File" "Print"
answer OK
answer OK
expect main'
  if [ "$how" = full ]; then
    said="box: \"Printer Error\" \"The map was not printed. The file $scratch/run/out/map.pdf could not be written (No space left on device).\" [OK]"
  else
    said='box: "Printer Error" "Could not activate printer" [OK]'
  fi
  expect_transcript "box: \"Print Map\" \"Prepare printer.\" [OK Cancel]
$said" "PDF into a $how directory"
  [ -z "$(ls -A "$scratch/run/out" | grep -v '^.filler$')" ] ||
    fail "PDF into a $how directory: left $(ls -A "$scratch/run/out")"
  release
done

# --- something other than a file in the output file's place: a directory,
# a FIFO. Nothing is written beside it and it stays as it was.
while read -r what make; do
  fresh_run "$pdf_entry"'[Gazmor PDF,FILE:]\nFile='"$scratch/run/work/map.pdf"'\n'
  $make "$scratch/run/work/map.pdf"
  run_script "$map_160x80"'
menu "File" "Print"
answer OK
answer OK
expect main'
  expect_transcript "box: \"Print Map\" \"Prepare printer.\" [OK Cancel]
box: \"Printer Error\" \"The map was not printed. The file $scratch/run/work/map.pdf could not be written (something other than a file is in its place).\" [OK]" "PDF onto a $what"
  [ -z "$(ls -A "$scratch/run/work" | grep -v -e '\.pnt$' -e '^map.pdf$')" ] ||
    fail "PDF onto a $what: left $(ls -A "$scratch/run/work")"
done <<'CASES'
directory mkdir
FIFO mkfifo
CASES

echo "passed: printing where nothing can be written"
