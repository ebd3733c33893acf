#!/usr/bin/env bash
# The keys other desktop programs use, in the real window, and the title
# that names the map (WM_NAME and _NET_WM_NAME, in UTF-8) before and after
# Save As, after a change and after Save; a second copy of the program opens
# offset from the first.
#
#   desktop_keys_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

# title_is TEXT: both title properties hold TEXT, as UTF-8 where it is not ASCII.
title_is() {
  local want=$1 type=STRING props
  LC_ALL=C grep -q '[^ -~]' <<<"$want" && type=UTF8_STRING
  props=$(xprop -id "$main" WM_NAME _NET_WM_NAME) || return 1
  grep -qxF "WM_NAME($type) = \"$want\"" <<<"$props" &&
    grep -qxF "_NET_WM_NAME(UTF8_STRING) = \"$want\"" <<<"$props"
}

map_gone() { ! map_drawn; }

start_display
cp "$fixtures"/*.pnt "$work/"
start_gazmor
first_x=$mx first_y=$my
title_is "Gazmor World Map" || fail "the first title is $(xprop -id "$main" WM_NAME _NET_WM_NAME)"
icons=$(xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ] ||
  fail "the window's icons are: $icons"

xdotool key ctrl+d
until_ok 30 map_drawn || fail "Ctrl+D drew no map"
title_is "Gazmor World Map" || fail "a drawing without a file changed the title"

xdotool key ctrl+shift+s
dialog=$(timeout 10 xdotool search --sync --name "File Save As" | head -1)
[ -n "$dialog" ] || fail "Ctrl+Shift+S opened no File Save As dialog"
sleep 0.3
xdotool key Home shift+End
xdotool type "world"
xdotool key Return
until_ok 10 test -s "$work/world.gmp" || fail "Save As wrote no file"
until_ok 5 title_is "world.gmp — Gazmor World Map" ||
  fail "the title after Save As is $(xprop -id "$main" WM_NAME _NET_WM_NAME)"
keep_screen x11-title-saved

touch -d '2000-01-01' "$work/world.gmp"
xdotool key F5
until_ok 5 title_is "*world.gmp — Gazmor World Map" ||
  fail "the title after Redraw is $(xprop -id "$main" WM_NAME _NET_WM_NAME)"
until_ok 30 map_drawn || fail "F5 left no map"
xdotool key ctrl+s
until_ok 10 test "$work/world.gmp" -nt "$scratch/display" || fail "Ctrl+S did not write world.gmp"
[ -z "$(xdotool search --name "File Save As")" ] || fail "Ctrl+S asked for a name"
until_ok 5 title_is "world.gmp — Gazmor World Map" || fail "Ctrl+S left the title marked"

xdotool key ctrl+c
until_ok 10 eval 'xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx image/x-wmf' ||
  fail "Ctrl+C put no picture on the clipboard"
xdotool key ctrl+o
timeout 10 xdotool search --sync --name "File Open" >/dev/null || fail "Ctrl+O opened no File Open dialog"
sleep 0.3
# F1 in a dialog: its own topic, beside it.
xdotool key F1
timeout 10 xdotool search --sync --name "Gazmor Help: The file dialogs" >/dev/null ||
  fail "F1 in File Open showed no help on it"
keep_screen x11-dialog-help
xdotool key Escape
until_ok 10 eval '[ -z "$(xdotool search --onlyvisible --name "Gazmor Help")" ]' || fail "Escape left the help open"
xdotool windowactivate --sync "$(xdotool search --name "File Open" | head -1)" 2>/dev/null ||
  xdotool windowfocus --sync "$(xdotool search --name "File Open" | head -1)"
xdotool key Escape
until_ok 10 eval '[ -z "$(xdotool search --name "File Open")" ]' || fail "Escape left File Open open"
xdotool key ctrl+p
timeout 10 xdotool search --sync --name "Print Map" >/dev/null || fail "Ctrl+P asked nothing"
until_ok 10 settled "$(xdotool search --name "Print Map" | head -1)" || fail "the print box did not settle"
xdotool key Escape
until_ok 10 eval '[ -z "$(xdotool search --name "Print Map")" ]' || fail "Escape left the print box open"

xdotool key ctrl+x
until_ok 10 map_gone || fail "Ctrl+X left the map"
xdotool key ctrl+z
until_ok 10 map_drawn || fail "Ctrl+Z did not bring the map back"
xdotool key ctrl+n
until_ok 10 map_gone || fail "Ctrl+N left the map"
until_ok 5 title_is "Gazmor World Map" || fail "New kept the file in the title"
xdotool key ctrl+v
until_ok 10 map_drawn || fail "Ctrl+V pasted no map"

# ---- a second copy opens offset from the first ----
first=$main first_pid=$gazmor_pid
(cd "$work" && exec "$gazmor") >"$scratch/second.log" 2>&1 &
second_pid=$!
started+=("$second_pid")
second_window() { xdotool search --onlyvisible --name "Gazmor World Map" | grep -vx "$first" | head -1; }
until_ok 15 eval '[ -n "$(second_window)" ]' || fail "the second copy showed no window"
second=$(second_window)
until_ok 10 settled "$second" || fail "the second window did not settle"
[ "$gx" -gt "$first_x" ] && [ "$gy" -gt "$first_y" ] ||
  fail "the second window is at $gx,$gy, the first at $first_x,$first_y"
keep_screen x11-second-copy
kill "$second_pid"

# ---- Ctrl+Q asks; Escape keeps the map, No ends ----
main=$first gazmor_pid=$first_pid
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
# ask_to_close: Ctrl+Q, and the save question up and settled.
ask_to_close() {
  xdotool key ctrl+q
  timeout 10 xdotool search --sync --name "Drawing has changed" >/dev/null || fail "Ctrl+Q asked nothing"
  until_ok 10 settled "$(xdotool search --name "Drawing has changed" | head -1)" ||
    fail "the box did not settle"
}
ask_to_close
xdotool key Escape
until_ok 10 eval '[ -z "$(xdotool search --name "Drawing has changed")" ]' || fail "Escape left the question open"
kill -0 "$gazmor_pid" 2>/dev/null || fail "Escape ended the program"
map_drawn || fail "Escape lost the map"
ask_to_close
xdotool key n
until_ok 10 eval '! kill -0 "$gazmor_pid" 2>/dev/null' || fail "gazmor still runs after No"
echo "desktop keys and title in the real window: ok"
