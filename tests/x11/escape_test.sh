#!/usr/bin/env bash
# Escape in a real window stops a drawing pass: the key pressed while the
# map is being drawn brings up "Do you want to stop drawing?"; Yes stops it,
# and the stopped map still counts as a change when the window closes.
#
#   escape_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Draws FIXTURE_DIR's coast repeated until the pass takes a good part of a
# second (the real data draws too fast for a key to arrive in time).
# Exit status as smoke_test.sh.
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

start_display
cp "$fixtures"/*.pnt "$work/"
for _ in $(seq 18); do
  cat "$work/coast.pnt" "$work/coast.pnt" >"$work/coast.twice" && mv "$work/coast.twice" "$work/coast.pnt"
done
start_gazmor

# Escape follows the click at once: it is pending when the pass polls.
draw_map Escape
timeout 15 xdotool search --sync --name "Drawing Map" >/dev/null || fail "Escape did not ask to stop drawing"
sleep 0.3
keep_screen x11-stop-drawing
xdotool key y
until_ok 10 eval '! xdotool search --name "Drawing Map" >/dev/null' || fail "the question stayed after Yes"
kill -0 "$gazmor_pid" 2>/dev/null || fail "gazmor ended after stopping the pass"

close_without_saving
echo "PASSED"
