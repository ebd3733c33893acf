#!/usr/bin/env bash
# The file dialog in the real window, in folders of 0 to 10,000 map files
# and directories: once the dialog has moved to a folder, the next Open
# starts there and shows, and Escape closes it. A dialog that never shows
# holds the test until its timeout.
#
#   file_dialog_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
source "$(dirname "$(readlink -f "$0")")/../support/entries.sh"
take_arguments "$@"

start_display
cp "$fixtures"/*.pnt "$work/"
start_gazmor

dialog_up() { xdotool search --onlyvisible --name '^File Open$' 2>/dev/null | head -1; }
dialog_gone() { [ -z "$(dialog_up)" ]; }

# open_file_dialog: File > Open from the keyboard; waits as long as it takes.
open_file_dialog() {
  xdotool windowfocus --sync "$main" key alt+f
  sleep 0.3
  xdotool key o
  until [ -n "$(dialog_up)" ]; do sleep 0.1; done
}

close_dialog() {
  xdotool key Escape
  until_ok 10 dialog_gone || fail "Escape left the dialog open in $1"
}

for n in 0 11 12 13 50 10000; do
  folder=$scratch/folder-$n
  make_entries "$folder" "$n" "$n"
  # Moving there from a dialog already shown...
  open_file_dialog
  xdotool type "$folder"
  xdotool key Return
  sleep 0.3
  close_dialog "$folder"
  # ... and opening there.
  start=$(date +%s%N)
  open_file_dialog
  echo "$n files and directories: shown after $(( ($(date +%s%N) - start) / 1000000 )) ms"
  [ "$n" = 12 ] && keep_screen x11-file-dialog-12
  close_dialog "$folder"
done
kill -0 "$gazmor_pid" 2>/dev/null || fail "gazmor ended"
"$send_delete" "$main" || fail "cannot send WM_DELETE_WINDOW"
until_ok 10 eval '! kill -0 "$gazmor_pid" 2>/dev/null' || fail "gazmor did not close"
echo "the file dialog in the real window: ok"
