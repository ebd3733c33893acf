#!/usr/bin/env bash
# The help window on a real display: F1 opens the contents beside the main
# window, Help > Keyboard the keys topic, which the wheel scrolls, Tab and
# Enter follow a link, Back returns, Search finds a topic by a typed
# keyword, the Options dialog's Help shows its topic while the dialog stays
# usable, Escape closes it. The window's title names the topic; screenshots
# show its text drawn.
#
#   help_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Exit status as smoke_test.sh.
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

# No map is drawn: the program starts without point files.
start_display
start_gazmor

help_window() { xdotool search --onlyvisible --name "^Gazmor Help" 2>/dev/null | head -1; }
# wait_title TITLE: the help window shows that title.
help_title() { xdotool getwindowname "$(help_window)" 2>/dev/null; }
wait_title() {
  wanted=$1
  until_ok 10 eval '[ "$(help_title)" = "$wanted" ]' ||
    fail "the help window is not titled \"$1\" but \"$(help_title)\""
}
# text_drawn NAME: the help window, shot as NAME, shows black text and green
# links on white.
text_drawn() {
  local w
  w=$(help_window)
  until_ok 10 settled "$w" || fail "the help window did not settle"
  hx=$gx hy=$gy hw=$gw hh=$gh
  sleep 0.3
  screenshot "$scratch/$1.png"
  keep_screen "x11-$1"
  local black green white
  black=$(pixels "#000000" "$scratch/$1.png" "$hx" $((hy + 40)) "$hw" $((hh - 40)))
  green=$(pixels "#008000" "$scratch/$1.png" "$hx" $((hy + 40)) "$hw" $((hh - 40)))
  white=$(pixels "#FFFFFF" "$scratch/$1.png" "$hx" $((hy + 40)) "$hw" $((hh - 40)))
  [ "$black" -ge 500 ] && [ "$white" -ge $((hw * hh / 3)) ] ||
    fail "$1: no text drawn in the help window ($black black, $white white pixels)"
  [ "${2:-}" != links ] || [ "$green" -ge 20 ] || fail "$1: no links drawn ($green green pixels)"
}
# focus_on WINDOW X Y: clicks WINDOW at X, Y and waits until it has the
# keyboard focus, so that the keys that follow reach it.
focus_on() {
  focus_target=$1
  xdotool mousemove "$2" "$3" click 1
  until_ok 10 eval '[ "$(xdotool getwindowfocus)" = "$focus_target" ]' ||
    fail "a click did not give window $1 the focus"
}
# button N: clicks the help window's button N (0 Contents, 1 Back, 2 Search).
button() {
  local w
  w=$(help_window)
  geometry "$w"
  xdotool mousemove $((gx + 4 + $1 * 89 + 42)) $((gy + 17)) click 1
}

# F1 in the main window opens the contents, beside it.
focus_on "$main" $((mx + mw / 4)) $((my + mh / 2))
xdotool key F1
timeout 15 xdotool search --sync --onlyvisible --name "^Gazmor Help" >/dev/null || fail "F1 opened no help window"
wait_title "Gazmor Help"
text_drawn help-contents links
[ "$hx" -ge $((mx + mw)) ] || [ "$hy" -gt "$my" ] || fail "the help window covers the main window's menu bar"

# Help > Keyboard from the keyboard, in the main window.
focus_on "$main" $((mx + mw / 4)) $((my + mh / 2))
xdotool key alt+h k
wait_title "Gazmor Help: Keyboard"
text_drawn help-keyboard

# The wheel scrolls the text and back again.
text_crop() {
  screenshot "$scratch/screen.png"
  convert "$scratch/screen.png" -crop "${hw}x$((hh - 40))+$hx+$((hy + 40))" +repage "$1"
}
shows_crop() {
  text_crop "$scratch/text-now.png"
  [ "$(compare -metric AE "$scratch/$1" "$scratch/text-now.png" null: 2>&1)" = 0 ]
}
text_crop "$scratch/text-top.png"
xdotool mousemove $((hx + hw / 2)) $((hy + hh / 2)) click 5 click 5
until_ok 5 eval '! shows_crop text-top.png' || fail "the wheel did not scroll the help text"
xdotool click 4 click 4
until_ok 5 shows_crop text-top.png || fail "the wheel did not scroll the help text back"

# A link by Tab and Enter, then Back with the mouse.
button 0
wait_title "Gazmor Help"
xdotool key Tab Tab Return
wait_title "Gazmor Help: Zooming with the mouse"
button 1
wait_title "Gazmor Help"

# Search: typed letters keep the keywords that begin with them.
button 2
wait_title "Gazmor Help: Search"
xdotool type --delay 50 "alt"
text_drawn help-search links
xdotool key Return
wait_title "Gazmor Help: Options dialog"

# Help in the Options dialog shows topic 703 while the dialog stays open;
# the dialog still takes its keys afterwards. The Help button lies at
# (130, 106) 45 x 14 in dialog units of 7 x 16 pixels per 4 x 8.
focus_on "$main" $((mx + mw / 4)) $((my + mh / 2))
xdotool key alt+o
dialog=$(timeout 15 xdotool search --sync --onlyvisible --name "^Choose Options$" | head -1)
[ -n "$dialog" ] || fail "Alt+O opened no Options dialog"
until_ok 10 settled "$dialog" || fail "the Options dialog did not settle"
dx=$gx dy=$gy
xdotool mousemove $((dx + (130 + 22) * 7 / 4)) $((dy + (106 + 7) * 2)) click 1
wait_title "Gazmor Help: Options dialog"
text_drawn help-options-dialog
xdotool search --onlyvisible --name "^Choose Options$" >/dev/null || fail "the Options dialog closed with its Help"
focus_on "$dialog" $((dx + 20)) $((dy + 5))
xdotool key Escape
until_ok 10 eval '! xdotool search --onlyvisible --name "^Choose Options$" >/dev/null' ||
  fail "the Options dialog did not take Escape after its Help"
[ -n "$(help_window)" ] || fail "the help window closed with the dialog"

# Escape closes it; the main window closes as before, without a question.
focus_on "$(help_window)" $((hx + hw / 2)) $((hy + hh - 5))
xdotool key Escape
until_ok 10 eval '[ -z "$(help_window)" ]' || fail "Escape did not close the help window"
"$send_delete" "$main" || fail "cannot send WM_DELETE_WINDOW"
until_ok 10 eval '! kill -0 "$gazmor_pid" 2>/dev/null' || fail "gazmor still runs"
wait "$gazmor_pid"
status=$?
[ "$status" -eq 0 ] || fail "gazmor exited with $status"
echo "PASSED"
