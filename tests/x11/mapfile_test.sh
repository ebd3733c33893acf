#!/usr/bin/env bash
# Map files in the real window: Save As through the file dialog from the
# keyboard, then gazmor started with the saved file as a file manager starts
# it, showing the map at once.
#
#   mapfile_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

start_with_drawn_map

# ---- File > Save As from the keyboard ----
xdotool key alt+f
sleep 0.3
xdotool key s
dialog=$(timeout 10 xdotool search --sync --name "File Save As" | head -1)
[ -n "$dialog" ] || fail "no File Save As dialog"
sleep 0.3
keep_screen x11-file-save-as
xdotool key Home shift+End
xdotool type "saved map"
xdotool key Return
until_ok 10 test -s "$work/saved map.gmp" || fail "Enter in the dialog saved no file"
"$send_delete" "$main" || fail "cannot send WM_DELETE_WINDOW"
until_ok 10 eval '! kill -0 "$gazmor_pid" 2>/dev/null' || fail "gazmor asked again after the save"

# ---- gazmor FILE.gmp ----
start_gazmor "saved map.gmp"
until_ok 30 map_drawn || fail "the map named at start does not show"
keep_screen x11-opened-at-start
"$send_delete" "$main" || fail "cannot send WM_DELETE_WINDOW"
until_ok 10 eval '! kill -0 "$gazmor_pid" 2>/dev/null' || fail "gazmor did not close an unchanged map"
echo "map files in the real window: ok"
