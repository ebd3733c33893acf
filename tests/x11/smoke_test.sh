#!/usr/bin/env bash
# The real program in a real window: gazmor on a private Xvfb display,
# driven by xdotool as a user would drive it.
#
#   smoke_test.sh GAZMOR SEND_DELETE_WINDOW FIXTURE_DIR
#
# Point files come from $GAZMOR_BUILD_DIR/data/pnt when the data has been
# built, else from FIXTURE_DIR. With $GAZMOR_SCREENS_DIR set, screenshots of
# the drawn map, the open Draw menu and the close question are left there.
# Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb).
set -uo pipefail

gazmor=$(readlink -f "$1") send_delete=$(readlink -f "$2") fixtures=$(readlink -f "$3")
screens=${GAZMOR_SCREENS_DIR:-}

command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
for tool in xdotool xwininfo xwd convert xclip; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed" >&2; exit 1; }
done

scratch=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  [ -s "$scratch/gazmor.log" ] && sed 's/^/gazmor: /' "$scratch/gazmor.log" >&2
  [ -n "${DISPLAY:-}" ] && xwd -root -silent 2>/dev/null | convert xwd:- "$scratch/failure.png" 2>/dev/null &&
    [ -n "$screens" ] && cp "$scratch/failure.png" "$screens/x11-failure.png"
  exit 1
}

# until SECONDS COMMAND...: retries COMMAND every 0.2 s until it succeeds.
until_ok() {
  local deadline=$(( $(date +%s) + $1 )); shift
  until "$@"; do
    [ "$(date +%s)" -ge "$deadline" ] && return 1
    sleep 0.2
  done
}

# ---- A display of our own ----
display=
for n in $(seq 91 130); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -nolisten tcp -screen 0 1024x768x24 >"$scratch/xvfb.log" 2>&1 &
  xvfb=$!
  started+=("$xvfb")
  if until_ok 5 test -S "/tmp/.X11-unix/X$n"; then display=":$n"; break; fi
  kill "$xvfb" 2>/dev/null  # lost a race for the number: try the next
done
[ -n "$display" ] || fail "no free display for Xvfb"
export DISPLAY=$display
export XDG_CONFIG_HOME=$scratch/config
mkdir -p "$XDG_CONFIG_HOME" "$scratch/work"

data=${GAZMOR_BUILD_DIR:-}/data/pnt
if [ -n "${GAZMOR_BUILD_DIR:-}" ] && [ -f "$data/coast.pnt" ]; then
  cp "$data"/*.pnt "$scratch/work/"
else
  cp "$fixtures"/*.pnt "$scratch/work/"
fi

# ---- The program ----
(cd "$scratch/work" && exec "$gazmor") >"$scratch/gazmor.log" 2>&1 &
gazmor_pid=$!
started+=("$gazmor_pid")
main=$(timeout 15 xdotool search --sync --name "Gazmor World Map" | head -1)
[ -n "$main" ] || fail "no main window appeared"

geometry() {  # geometry WINDOW: sets gx gy gw gh
  local info
  info=$(xwininfo -id "$1") || return 1
  gx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  gy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  gw=$(sed -n 's/.*Width: *//p' <<<"$info")
  gh=$(sed -n 's/.*Height: *//p' <<<"$info")
}
geometry "$main" || fail "cannot read the main window's geometry"
mx=$gx my=$gy mw=$gw mh=$gh
# The layer's menu bar: one line of the system font and its rule.
bar=20

screenshot() { xwd -root -silent | convert xwd:- "$1"; }

# pixels COLOUR FILE X Y W H: how many pixels of that colour lie in the area.
pixels() {
  convert "$2" -crop "$5x$6+$3+$4" +repage -format %c histogram:info:- |
    awk -v want="$1" 'index($0, want) { sum += $1 } END { print sum + 0 }'
}

# The popup menu: the one visible gazmor window that is not the main window.
popup_window() {
  local w
  for w in $(xdotool search --onlyvisible --classname gazmor 2>/dev/null); do
    [ "$w" != "$main" ] && { echo "$w"; return 0; }
  done
  return 1
}

# choose_first_item BAR_X: clicks a bar item and the first item of its popup.
choose_first_item() {
  xdotool mousemove "$1" $((my + bar / 2)) click 1
  until_ok 5 popup_window >/dev/null || fail "no popup menu opened"
  local popup
  popup=$(popup_window)
  [ -n "$screens" ] && screenshot "$screens/x11-open-menu.png"
  geometry "$popup" || fail "cannot read the popup's geometry"
  xdotool mousemove $((gx + 24)) $((gy + 10)) click 1
}

map_drawn() {
  screenshot "$scratch/map.png" || return 1
  local green black
  green=$(pixels "#008000" "$scratch/map.png" "$mx" $((my + bar + 2)) "$mw" $((mh - bar - 2)))
  black=$(pixels "#000000" "$scratch/map.png" "$mx" $((my + bar + 2)) "$mw" $((mh - bar - 2)))
  [ "$green" -ge 20 ] && [ "$black" -ge 20 ]
}

# ---- Draw > Draw Map with the mouse ----
# "Draw" is the fifth bar item, at 264..312 of the bar in the system font.
choose_first_item $((mx + 285))
until_ok 30 map_drawn || fail "no map in the window: coast green and border black missing"
sleep 0.5
[ -n "$screens" ] && screenshot "$screens/x11-world-map.png"

# ---- Edit > Copy by its key, read back by another program ----
xdotool key ctrl+Insert
has_targets() {
  targets=$(timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null) &&
    grep -qx "application/x-gazmor-metafile-picture" <<<"$targets"
}
until_ok 10 has_targets || fail "the clipboard does not offer the picture"
for target in application/x-gazmor-metafile-picture image/x-wmf image/svg+xml image/png; do
  grep -qx "$target" <<<"$targets" || fail "clipboard target $target missing: $targets"
done
timeout 10 xclip -selection clipboard -t image/png -o >"$scratch/clip.png" || fail "no PNG from the clipboard"
read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$scratch/clip.png")"
[ "$(od -An -tx1 -N8 "$scratch/clip.png" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "clipboard PNG is not a PNG"
png_w=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
png_h=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
# The map's size, as the window shows it.
[ $((png_w - mw)) -le 2 ] && [ $((mw - png_w)) -le 2 ] || fail "clipboard PNG is $png_w wide, the map $mw"
[ $((png_h - (mh - bar))) -le 3 ] && [ $(((mh - bar) - png_h)) -le 3 ] ||
  fail "clipboard PNG is $png_h high, the map $((mh - bar))"
timeout 10 xclip -selection clipboard -t image/x-wmf -o >"$scratch/clip.wmf" || fail "no WMF from the clipboard"
[ "$(od -An -tx1 -N4 "$scratch/clip.wmf" | tr -d ' \n')" = "d7cdc69a" ] || fail "clipboard WMF has no placeable header"

timeout 40 xclip -selection clipboard -t image/svg+xml -o >"$scratch/clip.svg" || fail "no SVG from the clipboard"
grep -q "<svg" "$scratch/clip.svg" || fail "clipboard SVG is not SVG"
grep -q "stroke:rgb(0%,50.196078%,0%)" "$scratch/clip.svg" || fail "clipboard SVG has no coast strokes"

# ---- Another program's WMF, pasted and copied again ----
xclip -quiet -selection clipboard -t image/x-wmf -i "$scratch/clip.wmf" >/dev/null 2>&1 &
started+=("$!")
foreign_owner() { ! timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q gazmor; }
until_ok 5 foreign_owner || fail "xclip did not take the clipboard"
xdotool key shift+Insert
sleep 1
xdotool key ctrl+Insert
until_ok 10 has_targets || fail "the pasted picture was not copied again"
timeout 10 xclip -selection clipboard -t application/x-gazmor-metafile-picture -o >"$scratch/again.bin" ||
  fail "no private form after the paste"
[ "$(od -An -tx1 -N2 "$scratch/again.bin" | tr -d ' \n')" = "0800" ] || fail "pasted picture is not MM_ANISOTROPIC"
cmp -s <(tail -c +9 "$scratch/again.bin") <(tail -c +23 "$scratch/clip.wmf") ||
  fail "the metafile changed on its way through another program"

# ---- Closing: the save question, answered No ----
"$send_delete" "$main" || fail "cannot send WM_DELETE_WINDOW"
timeout 10 xdotool search --sync --name "Drawing has changed" >/dev/null || fail "no save question"
sleep 0.5
[ -n "$screens" ] && screenshot "$screens/x11-save-question.png"
xdotool key n
for _ in $(seq 50); do kill -0 "$gazmor_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$gazmor_pid" 2>/dev/null && fail "gazmor still runs after No"
wait "$gazmor_pid"
status=$?
[ "$status" -eq 0 ] || fail "gazmor exited with $status: $(cat "$scratch/gazmor.log")"
echo "PASSED"
