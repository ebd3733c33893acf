# Shared by the real-window tests: a private Xvfb display, gazmor started on
# it in a scratch directory, and what the tests do with them. Sourced by each
# test; every process started here is ended by its id when the test ends.
# With $GAZMOR_SCREENS_DIR set, tests leave screenshots there for people.

command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
for tool in xdotool xwininfo xprop xwd convert xclip wmf2svg; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed" >&2; exit 1; }
done

screens=${GAZMOR_SCREENS_DIR:-}
scratch=$(mktemp -d)
work=$scratch/work
mkdir -p "$work"
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

screenshot() { xwd -root -silent | convert xwd:- "$1"; }

# keep_screen NAME: a screenshot for people, when they asked for them.
keep_screen() { [ -z "$screens" ] || screenshot "$screens/$1.png"; }

fail() {
  echo "FAILED: $*" >&2
  [ -s "$scratch/gazmor.log" ] && sed 's/^/gazmor: /' "$scratch/gazmor.log" >&2
  [ -n "${DISPLAY:-}" ] && keep_screen x11-failure
  exit 1
}

# until_ok SECONDS COMMAND...: retries COMMAND every 0.2 s until it succeeds.
until_ok() {
  local deadline=$(( $(date +%s) + $1 )); shift
  until "$@"; do
    [ "$(date +%s)" -ge "$deadline" ] && return 1
    sleep 0.2
  done
}

# With $X11_TEST_WM naming a window manager, windows get frames: it runs on
# the display before the program starts (skipped when it is not installed).
start_window_manager() {
  [ -n "${X11_TEST_WM:-}" ] || return 0
  command -v "$X11_TEST_WM" >/dev/null || { echo "SKIPPED: $X11_TEST_WM is not installed"; exit 77; }
  "$X11_TEST_WM" >"$scratch/wm.log" 2>&1 &
  started+=("$!")
  # It is in charge once it announces itself on the root window.
  until_ok 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    fail "$X11_TEST_WM did not start"
}

# take_arguments GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR: what the program
# tests are given; auto is the gazmor-auto beside GAZMOR.
take_arguments() {
  gazmor=$(readlink -f "$1") send_delete=$(readlink -f "$2") fixtures=$(readlink -f "$3")
  auto=$(dirname "$gazmor")/gazmor-auto
}

# start_display: a fresh Xvfb (its process id in xvfb) with DISPLAY and a
# settings directory of its own. Xvfb picks a free display number itself
# and tells it, so tests running side by side never share one; it does not
# reset when its last client leaves, which would refuse the next one.
start_display() {
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  xvfb=$!
  started+=("$xvfb")
  until_ok 10 test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
  local n
  n=$(head -1 "$scratch/display")
  until_ok 5 test -S "/tmp/.X11-unix/X$n" || fail "Xvfb did not open display :$n"
  export DISPLAY=":$n"
  export XDG_CONFIG_HOME=$scratch/config
  mkdir -p "$XDG_CONFIG_HOME"
  start_window_manager
}

# real_points: copies the built data set into the working directory; false
# when it has not been built.
real_points() {
  local data=${GAZMOR_BUILD_DIR:-}/data/pnt
  [ -n "${GAZMOR_BUILD_DIR:-}" ] && [ -f "$data/coast.pnt" ] && cp "$data"/*.pnt "$work/"
}

geometry() {  # geometry WINDOW: sets gx gy gw gh
  local info
  info=$(xwininfo -id "$1") || return 1
  gx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  gy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  gw=$(sed -n 's/.*Width: *//p' <<<"$info")
  gh=$(sed -n 's/.*Height: *//p' <<<"$info")
}

# settled WINDOW: true, with gx gy gw gh set, when the window (framed, under
# a window manager) has the same geometry twice 0.2 s apart.
settled() {
  if [ -n "${X11_TEST_WM:-}" ]; then
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' || return 1
  fi
  geometry "$1" || return 1
  local before="$gx $gy $gw $gh"
  sleep 0.2
  geometry "$1" && [ "$before" = "$gx $gy $gw $gh" ]
}

# start_gazmor [MAPFILE]: runs the program in the working directory; sets
# main (its window), mx my mw mh (the window's inside) and bar (the menu bar
# height).
start_gazmor() {
  (cd "$work" && exec "$gazmor" "$@") >"$scratch/gazmor.log" 2>&1 &
  gazmor_pid=$!
  started+=("$gazmor_pid")
  main=$(timeout 15 xdotool search --sync --name "Gazmor World Map" | head -1)
  [ -n "$main" ] || fail "no main window appeared"
  # A window manager frames and places the window after it appears: read
  # its place once the frame is there and the window has stopped moving.
  until_ok 10 settled "$main" || fail "the main window did not settle"
  mx=$gx my=$gy mw=$gw mh=$gh
  # The layer's menu bar: one line of the system font and its rule.
  bar=20
}

# "Draw" is the fifth bar item, at 264..312 of the bar in the system font.
draw_menu_x() { echo $((mx + 285)); }

# The popup menu: the one visible gazmor window that is not the main window.
popup_window() {
  local w
  for w in $(xdotool search --onlyvisible --classname gazmor 2>/dev/null); do
    [ "$w" != "$main" ] && { echo "$w"; return 0; }
  done
  return 1
}

# open_popup BAR_X: clicks a bar item; sets px py to its popup's corner.
open_popup() {
  xdotool mousemove "$1" $((my + bar / 2)) click 1
  until_ok 5 popup_window >/dev/null || fail "no popup menu opened"
  geometry "$(popup_window)" || fail "cannot read the popup's geometry"
  px=$gx py=$gy
}

# first_item: where the first item of the open popup is drawn.
first_item() { echo $((px + 24)) $((py + 10)); }

# draw_map [KEYS...]: Draw > Draw Map with the mouse, KEYS pressed at once
# after the click.
draw_map() {
  open_popup "$(draw_menu_x)"
  keep_screen x11-open-menu
  if [ $# -gt 0 ]; then xdotool mousemove $(first_item) click 1 key "$@"
  else xdotool mousemove $(first_item) click 1; fi
}

# start_with_drawn_map: a fresh display, the fixture's point files, gazmor
# started and a map drawn in it.
start_with_drawn_map() {
  start_display
  cp "$fixtures"/*.pnt "$work/"
  start_gazmor
  draw_map
  until_ok 30 map_drawn || fail "no map in the window"
}

# pixels COLOUR FILE X Y W H: how many pixels of that colour lie in the area.
pixels() {
  convert "$2" -crop "$5x$6+$3+$4" +repage -format %c histogram:info:- |
    awk -v want="$1" 'index($0, want) { sum += $1 } END { print sum + 0 }'
}

# map_drawn: the client area shows coast green and border black.
map_drawn() {
  screenshot "$scratch/map.png" || return 1
  local area=("$mx" $((my + bar + 2)) "$mw" $((mh - bar - 2))) green black
  green=$(pixels "#008000" "$scratch/map.png" "${area[@]}")
  black=$(pixels "#000000" "$scratch/map.png" "${area[@]}")
  [ "$green" -ge 20 ] && [ "$black" -ge 20 ]
}

# close_without_saving [SCREEN]: closes the main window as the window
# manager would, answers No to the save question, and checks the program
# ended with status 0.
close_without_saving() {
  "$send_delete" "$main" || fail "cannot send WM_DELETE_WINDOW"
  timeout 10 xdotool search --sync --name "Drawing has changed" >/dev/null || fail "no save question"
  if [ -n "${1:-}" ]; then sleep 0.5; keep_screen "$1"; fi
  xdotool key n
  until_ok 10 eval '! kill -0 "$gazmor_pid" 2>/dev/null' || fail "gazmor still runs after No"
  wait "$gazmor_pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "gazmor exited with $status"
}

# window_with_name NAME: the id of the visible gazmor window of that title.
window_with_name() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
window_up() { [ -n "$(window_with_name "$1")" ]; }
window_gone() { [ -z "$(window_with_name "$1")" ]; }

# same_as_headless WINDOW SCRIPT SHOT: the window's inside on screen is the
# picture gazmor-auto takes of the same dialog (looked at again for a
# few seconds: on a loaded machine the server may not have drawn all of it
# yet).
same_as_headless() {
  [ -x "$auto" ] || fail "no gazmor-auto beside $gazmor"
  (cd "$work" && XDG_CONFIG_HOME="$scratch/auto-config" "$auto" - >/dev/null) <<<"$2
shot $scratch/$3-headless.png active" || fail "gazmor-auto could not show $3"
  geometry "$1" || fail "cannot read where $3 is"
  local size
  size=$(identify -format '%w %h' "$scratch/$3-headless.png")
  [ "$size" = "$gw $gh" ] || fail "$3 is $gw by $gh on screen, $size headless"
  until_ok 5 shows_headless "$3" ||
    fail "$3 on screen differs from its headless picture in $differ pixels"
}

# shows_headless SHOT: the screen's crop at gx gy gw gh is SHOT's headless
# picture; sets differ to the number of pixels that are not.
shows_headless() {
  screenshot "$scratch/screen.png"
  convert "$scratch/screen.png" -crop "${gw}x${gh}+${gx}+${gy}" +repage "$scratch/$1-x11.png"
  differ=$(compare -metric AE "$scratch/$1-x11.png" "$scratch/$1-headless.png" null: 2>&1)
  [ "$differ" = 0 ]
}

# open_dialog KEYS NAME: keys in the main window open the dialog titled NAME.
open_dialog() {
  xdotool key "$1"
  until_ok 10 window_up "$2" || fail "$2 did not open"
  dialog=$(window_with_name "$2")
  until_ok 10 settled "$dialog" || fail "$2 did not settle"
}
