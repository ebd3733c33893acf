#!/usr/bin/env bash
# Text in a real window: UTF-8 typed into dialog fields through xdotool and
# through the input method's compose sequences, Ctrl+A, Ctrl+C, Ctrl+X and
# Ctrl+V across two fields and to and from another program's clipboard, and
# the fields on screen as the headless display draws the same texts; a
# UTF-8 file name in the file dialog's list as headless draws it.
#
#   text_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# With $GAZMOR_SCREENS_DIR set, a screenshot of the dialog is left there.
# Exit status as smoke_test.sh.
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

start_display
cp "$fixtures"/*.pnt "$work/"
: >"$work/ünïcødé.gmp"
start_gazmor

# The clipboard's text as another program reads it.
clipboard() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

# field ID: clicks the centre of an edit of Choose Options; the template
# puts them at x 74, y 120 + 15 per field, 21 by 12 dialog units (2 pixels
# each).
field() { xdotool mousemove $((gx + 2 * 74 + 21)) $((gy + 2 * (120 + 15 * ($1 - 2005)) + 12)) click 1; }

# copied_from ID TEXT: Ctrl+A, Ctrl+C in the field put TEXT on the clipboard.
copied_from() {
  field "$1"
  xdotool key ctrl+a ctrl+c
  until_ok 5 clipboard_is "$2" || fail "field $1 copied \"$(clipboard)\", not \"$2\""
}

open_dialog alt+o "Choose Options"

# ---- Typed through xdotool, copied out ----
field 2005
xdotool key ctrl+a
xdotool type --delay 30 'é°1'
copied_from 2005 'é°1'

# ---- Pasted into a second field, cut, pasted twice ----
field 2006
xdotool key ctrl+a ctrl+v ctrl+a ctrl+x
until_ok 5 clipboard_is 'é°1' || fail "Ctrl+X put \"$(clipboard)\" on the clipboard"
xdotool key ctrl+v ctrl+v
copied_from 2006 'é°1é°1'

# ---- From another program's clipboard ----
printf 'ünï' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
started+=("$!")
until_ok 5 clipboard_is 'ünï' || fail "xclip did not take the clipboard"
field 2007
xdotool key ctrl+a ctrl+v
copied_from 2007 'ünï'

# ---- Dead keys and compose sequences through the input method ----
field 2008
xdotool key ctrl+a BackSpace
xdotool key --delay 50 dead_acute e Multi_key o slash
copied_from 2008 'éø'

sleep 0.3
keep_screen x11-typed-text
same_as_headless "$dialog" 'menu "Options"
set 2005 "é°1"
set 2006 "é°1é°1"
set 2007 "ünï"
set 2008 "éø"
key Ctrl+A' typed-text
xdotool key Escape
until_ok 5 window_gone "Choose Options" || fail "Escape left Choose Options open"

# ---- The file dialog: a UTF-8 name in its list ----
# File is the first bar item; Open its popup's second row, 20 pixels down.
open_popup $((mx + 20))
xdotool mousemove $((px + 24)) $((py + 30)) click 1
until_ok 10 window_up "File Open" || fail "File Open did not open"
dialog=$(window_with_name "File Open")
until_ok 10 settled "$dialog" || fail "File Open did not settle"
sleep 0.3
keep_screen x11-file-open-utf8
same_as_headless "$dialog" 'menu "File" "Open..."' file-open

xdotool key Escape
until_ok 5 window_gone "File Open" || fail "Escape left File Open open"
echo "PASSED"
