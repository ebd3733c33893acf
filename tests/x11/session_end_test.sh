#!/usr/bin/env bash
# The end of the X session: when the display goes away under a changed
# map, gazmor ends by itself instead of hanging or crashing.
#
#   session_end_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Exit status as smoke_test.sh.
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

start_display
cp "$fixtures"/*.pnt "$work/"
start_gazmor
draw_map
until_ok 30 map_drawn || fail "no map in the window"

kill "$xvfb"
until_ok 10 eval '! kill -0 "$gazmor_pid" 2>/dev/null' || fail "gazmor still runs without its display"
wait "$gazmor_pid"
status=$?
[ "$status" -eq 0 ] || fail "gazmor exited with $status"
echo "PASSED"
