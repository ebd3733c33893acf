#!/usr/bin/env bash
# Every kind of window the program opens, measured in gazmor-auto on a
# 96-dpi screen and on screens of the same size in millimetres at 144 and
# 192 dpi: each is 1.5 and 2 times as wide and as tall, to within 3 per cent.
#
#   window_sizes_test.sh GAZMOR_AUTO FIXTURE_DIR
set -uo pipefail
auto=$(readlink -f "$1") fixtures=$(readlink -f "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$fixtures"/*.pnt "$scratch/"

fail() { echo "FAILED: $*" >&2; exit 1; }

# name|kind of shot|the script lines that open it
windows=(
  'main|main|menu "Draw" "Draw Map"'
  'options|active|menu "Options"'
  'set-draw|active|menu "Set Draw"'
  'colour-picker|active|menu "Set Draw"\npress 3108'
  'about|active|menu "Help" "About..."'
  'file-dialog|active|menu "File" "Open..."'
  'message-box|active|menu "Draw" "Draw Map"\nkey Alt+X'
  'help|help|menu "Help" "Contents"'
)

# size SCREEN NAME KIND LINES: prints the window's width and height.
size() {
  local shot="$scratch/$2-${1%% *}.png"
  printf 'screen %s\n%b\nshot %s %s\n' "$1" "$4" "$shot" "$3" |
    (cd "$scratch" && HOME=$scratch XDG_CONFIG_HOME=$scratch/config "$auto" - >"$scratch/out" 2>&1) ||
    fail "gazmor-auto could not show $2 on $1: $(cat "$scratch/out")"
  identify -format '%w %h' "$shot"
}

# within A B RATIO: B is RATIO times A to within 3 per cent.
within() { awk -v a="$1" -v b="$2" -v r="$3" 'BEGIN { q = b / (a * r); exit !(q > 0.97 && q < 1.03) }'; }

for entry in "${windows[@]}"; do
  IFS='|' read -r name kind lines <<<"$entry"
  read -r w96 h96 <<<"$(size '1920 1080 508 286' "$name" "$kind" "$lines")"
  for screen in '2880 1620 508 286|1.5' '3840 2160 508 286|2'; do
    IFS='|' read -r pixels ratio <<<"$screen"
    read -r w h <<<"$(size "$pixels" "$name" "$kind" "$lines")"
    within "$w96" "$w" "$ratio" && within "$h96" "$h" "$ratio" ||
      fail "$name is $w by $h on $pixels, $w96 by $h96 at 96 dpi: not $ratio times"
  done
done
echo "PASSED"
