#!/usr/bin/env bash
# Map files that Open and Save As must not take for something else, one
# case a row: what is on disk, what the user does, what the program says,
# and which map the window keeps.
#
#   cases_test.sh GAZMOR_AUTO FIXTURE_DIR
#
# Each case runs in a fresh folder with a map drawn and saved as
# before.gmp; at its end the map in the window is saved again as
# after.gmp, which must hold the same bytes as the file the case names:
# before.gmp when the map was kept.
set -uo pipefail
auto=$(realpath "$1")
fixtures=$(realpath "$2")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-cases.XXXXXX")
trap 'chmod -R u+rwX "$scratch"; rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Root reads any file: the program runs without that power, so that a
# file of mode 000 is unreadable to it as to anyone else.
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --inh-caps -dac_override,-dac_read_search
    --bounding-set -dac_override,-dac_read_search)
fi

# A process id that no process has now: a child's, once it has ended.
sh -c 'exit 0' &
dead=$!
wait "$dead"

# A map saved after a zoom: another map than before.gmp.
make_other_map() {
  (cd "$1" && XDG_CONFIG_HOME="$1/../config" HOME="$1/.." "$auto" - >/dev/null <<'SCRIPT'
screen 640 480 192 144
resize 600 400
menu "Draw" "Draw Map"
drag 150 100 450 300
menu "Draw" "Zoom In"
menu "File" "Save As"
file "other"
quit
SCRIPT
  )
}

# run NAME SETUP KEPT SCRIPT WANT: one case. SETUP runs in the case's
# folder before the program starts; SCRIPT runs after before.gmp is saved;
# WANT is the transcript; the map at the end must be the file KEPT.
run() {
  local name=$1 setup=$2 kept=$3 script=$4 want=$5
  local case=$scratch/$name
  mkdir -p "$case/work" "$case/config/gazmor"
  cp "$fixtures"/*.pnt "$case/work/"
  (cd "$case/work" && eval "$setup") || { fail "$name: set-up failed"; return; }
  local got
  got=$(cd "$case/work" && XDG_CONFIG_HOME="$case/config" HOME="$case" \
    "${as_user[@]}" "$auto" - 2>&1 <<SCRIPT
screen 640 480 192 144
resize 600 400
menu "Draw" "Draw Map"
menu "File" "Save As"
file "before"
$script
expect main
menu "File" "Save As"
file "after"
quit
SCRIPT
  )
  [ "$got" = "$want" ] || fail "$name: got
$got
want
$want"
  cmp -s "$case/work/after.gmp" "$case/work/$kept" || fail "$name: the map is not $kept"
  echo "case $name: done"
}

# ---- An unreadable file exists: Save As asks, Open says why. ----
run unreadable-save 'make_other_map "$PWD" && mv other.gmp locked.gmp && chmod 000 locked.gmp' \
  before.gmp '
menu "File" "Save As"
file "locked"
answer No' \
  'box: "File Exists" "File \"locked.gmp\" exists. Overwrite?" [Yes No]'
run unreadable-open 'make_other_map "$PWD" && mv other.gmp locked.gmp && chmod 000 locked.gmp' \
  before.gmp '
menu "File" "Open"
file "locked.gmp"
answer OK' \
  'box: "File Error" "File \"locked.gmp\" cannot be opened: Permission denied." [OK]'

# ---- Wildcards in the name of a file that exists are part of its name. ----
run pattern-typed 'make_other_map "$PWD" && mv other.gmp "map[1].gmp"' \
  'map[1].gmp' '
menu "File" "Open"
file "map[1].gmp"' ''
run pattern-picked 'make_other_map "$PWD" && mv other.gmp "what?.gmp"' 'what?.gmp' '
menu "File" "Open"
key Tab
type "w"
show 100
key Enter' '100 = "what?.gmp"'
# A name that names no file stays a pattern.
run pattern-absent 'true' before.gmp '
menu "File" "Open"
file "map[2].gmp"
show 100
key Escape' '100 = "map[2].gmp"'

# ---- A trailing slash names a folder, which must be there. ----
run trailing-slash 'mkdir maps' before.gmp '
menu "File" "Save As"
file "maps/new/"
answer OK
expect dialog "File Save As"
key Escape' 'box: "File Save As" "Directory \"maps/new\" does not exist." [OK]'

# ---- What a killed save left goes at the next save into the folder. ----
run leftovers "printf x >\"world.gmp.tmp$dead-Ab12Cd\"; printf x >\"before.gmp.tmp$dead-3\"; printf x >world.gmp.keep12" \
  before.gmp '' ''
for gone in "world.gmp.tmp$dead-Ab12Cd" "before.gmp.tmp$dead-3"; do
  [ ! -e "$scratch/leftovers/work/$gone" ] || fail "leftovers: $gone is still there"
done
[ -e "$scratch/leftovers/work/world.gmp.keep12" ] || fail "leftovers: a file of the user's went"

[ "$failures" = 0 ] || exit 1
echo "passed: map file cases"
