#!/usr/bin/env bash
# Copy twice, read by another program each time, and two Gazmors pasting
# each other's maps: gazmor on a private Xvfb display, driven by xdotool,
# the clipboard read with xclip.
#
#   clipboard_twice_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
take_arguments "$@"

start_display
cp "$fixtures"/*.pnt "$work/"
start_gazmor
first=$main first_pid=$gazmor_pid

# read_every_target NAME: every picture target of the clipboard, as xclip
# reads it, into $scratch/NAME.*; fails unless each is there and not empty.
read_every_target() {
  local targets
  targets=$(timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null) || fail "$1: no TARGETS"
  local target file
  for target in application/x-gazmor-metafile-picture image/x-wmf image/svg+xml image/png; do
    grep -qx "$target" <<<"$targets" || fail "$1: $target is not offered: $targets"
    file=$scratch/$1.${target##*/}
    timeout 20 xclip -selection clipboard -t "$target" -o >"$file" 2>/dev/null || fail "$1: $target refused"
    [ -s "$file" ] || fail "$1: $target is empty"
  done
}

# in_window WINDOW KEYS...: the keys go to WINDOW, raised and focused.
in_window() {
  local window=$1; shift
  xdotool windowraise "$window" windowfocus --sync "$window"
  geometry "$window" || fail "cannot read the window's place"
  xdotool mousemove $((gx + gw / 2)) $((gy + gh / 2)) key "$@"
  sleep 1
}

draw_map
until_ok 30 map_drawn || fail "no map in the window"
in_window "$first" ctrl+Insert
until_ok 10 eval 'timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q gazmor' ||
  fail "the first Copy offers nothing"
read_every_target copy1
in_window "$first" ctrl+Insert
read_every_target copy2
cmp -s "$scratch/copy1.x-gazmor-metafile-picture" "$scratch/copy2.x-gazmor-metafile-picture" ||
  fail "the second Copy offers another picture"

# ---- A second Gazmor pastes the first one's map and copies it on ----
(cd "$work" && exec "$gazmor") >"$scratch/second.log" 2>&1 &
second_pid=$!
started+=("$second_pid")
other_window() { xdotool search --name "Gazmor World Map" 2>/dev/null | grep -vx "$first" | head -1; }
until_ok 15 other_window >/dev/null || fail "the second Gazmor shows no window"
second=$(other_window)
until_ok 10 settled "$second" || fail "the second window did not settle"
main=$second mx=$gx my=$gy mw=$gw mh=$gh
in_window "$second" shift+Insert
until_ok 10 map_drawn || fail "the second Gazmor does not show the pasted map"
in_window "$second" ctrl+Insert
read_every_target second
cmp -s "$scratch/copy1.x-gazmor-metafile-picture" "$scratch/second.x-gazmor-metafile-picture" ||
  fail "the map changed on its way to the second Gazmor"

# ---- ... and the first one, cleared, pastes it back ----
main=$first
geometry "$first" && mx=$gx my=$gy mw=$gw mh=$gh
in_window "$first" ctrl+Delete
keep_screen x11-twice-cleared
map_drawn && fail "Clear All left the map in the first window"
in_window "$first" shift+Insert
until_ok 10 map_drawn || fail "the first Gazmor does not show the map pasted back"
echo "PASSED"
