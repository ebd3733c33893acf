#!/usr/bin/env bash
# Dialogs and message boxes under a window manager: each is a modal dialog
# window transient for the main window, without minimise and maximise;
# minimising or closing one through the window manager leaves the main
# window as it is; each dialog shows exactly what the headless display
# draws for it (whose layout the unit tests check).
#
#   dialogs_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Needs $X11_TEST_WM (openbox). With $GAZMOR_SCREENS_DIR set, screenshots of
# the three dialogs and the colour picker are left there.
# Exit status as smoke_test.sh.
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

start_display
cp "$fixtures"/*.pnt "$work/"
start_gazmor

# check_dialog_hints WINDOW WHAT: transient for the main window, a dialog,
# modal, asking for a border, title and window menu and to be moved and
# closed only, and the window manager offers neither sizing nor maximise.
check_dialog_hints() {
  local props
  props=$(xprop -id "$1" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_ALLOWED_ACTIONS \
    _MOTIF_WM_HINTS)
  grep -q "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$main")" <<<"$props" ||
    fail "$2 is not transient for the main window: $props"
  grep -q "_NET_WM_WINDOW_TYPE_DIALOG" <<<"$props" || fail "$2 is not a dialog window: $props"
  grep -q "_NET_WM_STATE_MODAL" <<<"$props" || fail "$2 is not modal: $props"
  grep -q "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x24, 0x1a," <<<"$props" ||
    fail "$2 does not ask for move and close only: $props"
  ! grep -q "_NET_WM_ACTION_MAXIMIZE" <<<"$props" || fail "$2 can be maximised: $props"
  ! grep -q "_NET_WM_ACTION_RESIZE" <<<"$props" || fail "$2 can be sized: $props"
}

main_is_normal() { ! xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }

# ---- Options: hints, place, look ----
open_dialog alt+o "Choose Options"
check_dialog_hints "$dialog" "Choose Options"
# The template places it at (19, 21) dialog units from the main window's
# client area: 38 and 42 pixels with the system font.
[ $((gx - mx)) -ge 38 ] && [ $((gy - my - bar)) -ge 42 ] ||
  fail "Choose Options is at $gx,$gy; the main window's inside at $mx,$my"
sleep 0.3
keep_screen x11-options
same_as_headless "$dialog" 'menu "Options"' options
# The window manager's minimise and close leave the main window alone.
xdotool windowminimize "$dialog"
sleep 0.5
main_is_normal || fail "minimising the dialog iconified the main window"
"$send_delete" "$dialog"
until_ok 5 window_gone "Choose Options" || fail "closing the dialog left it open"
kill -0 "$gazmor_pid" 2>/dev/null && main_is_normal || fail "closing the dialog touched the main window"

# ---- Set Draw and the colour picker ----
open_dialog alt+s "Select Map Parameters"
check_dialog_hints "$dialog" "Select Map Parameters"
sleep 0.3
keep_screen x11-set-draw
same_as_headless "$dialog" 'menu "Set Draw"' set-draw
setdraw=$dialog
# Tab to the first colour button and open the picker with Space.
xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
until_ok 10 window_up "Select Color" || fail "the colour picker did not open"
picker=$(window_with_name "Select Color")
until_ok 10 settled "$picker" || fail "the picker did not settle"
props=$(xprop -id "$picker" WM_TRANSIENT_FOR)
grep -q "$(printf '0x%x' "$setdraw")" <<<"$props" || fail "the picker is not transient for Set Draw: $props"
sleep 0.3
keep_screen x11-colour-picker
same_as_headless "$picker" 'menu "Set Draw"
press 3108' colour-picker
xdotool key Escape
until_ok 5 window_gone "Select Color" || fail "Escape left the picker open"
xdotool key Escape
until_ok 5 window_gone "Select Map Parameters" || fail "Escape left Set Draw open"

# ---- About: no title bar ----
xdotool key alt+h a
until_ok 10 eval '[ -n "$(xdotool search --onlyvisible --classname gazmor | grep -vx "$main")" ]' ||
  fail "the About box did not open"
about=$(xdotool search --onlyvisible --classname gazmor | grep -vx "$main" | head -1)
until_ok 10 settled "$about" || fail "the About box did not settle"
sleep 0.3
keep_screen x11-about
same_as_headless "$about" 'menu "Help" "About..."' about
xdotool key Return
until_ok 5 eval '! xdotool search --onlyvisible --classname gazmor | grep -qvx "$main"' || fail "Enter left the About box open"

# ---- After the box without a title bar, a dialog with one is as tall as ever ----
open_dialog alt+o "Choose Options"
same_as_headless "$dialog" 'menu "Options"' options-after-about
xdotool key Escape
until_ok 5 window_gone "Choose Options" || fail "Escape left Choose Options open"

# ---- A message box: minimised and closed through the window manager ----
draw_map
until_ok 30 map_drawn || fail "no map drawn"
"$send_delete" "$main" || fail "cannot send WM_DELETE_WINDOW"
timeout 10 xdotool search --sync --name "Drawing has changed" >/dev/null || fail "no save question"
box=$(window_with_name "Drawing has changed")
until_ok 10 settled "$box" || fail "the box did not settle"
check_dialog_hints "$box" "the save question"
xdotool windowminimize "$box"
sleep 0.5
main_is_normal || fail "minimising the box iconified the main window"
# The window manager's close of the box is its Cancel: back to the map.
"$send_delete" "$box"
until_ok 10 eval '[ -z "$(window_with_name "Drawing has changed")" ]' ||
  fail "closing the save question left it open"
sleep 0.3
kill -0 "$gazmor_pid" 2>/dev/null || fail "closing the box ended the program"
map_drawn || fail "cancelling the save question lost the map"
"$send_delete" "$main" || fail "cannot send WM_DELETE_WINDOW"
timeout 10 xdotool search --sync --name "Drawing has changed" >/dev/null || fail "no second save question"
until_ok 10 settled "$(window_with_name "Drawing has changed")" || fail "the box did not settle"
xdotool key n
until_ok 10 eval '! kill -0 "$gazmor_pid" 2>/dev/null' || fail "gazmor still runs after No"
echo "PASSED"
