#!/usr/bin/env bash
# folders_test.sh GAZMOR_AUTO FIXTURE_DIR
#
# The file dialog opens in folders of 0 to 10,000 map files, directories or
# both, in whatever number its two lists show, one page or many: Open starts
# in the working directory, Save As in the folder of the map just saved
# there. Each dialog shows its lists whole (End in the Files list reaches
# the last file) and Escape closes it.
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/../support/entries.sh"
auto=$(realpath "$1")
fixtures=$(realpath "$2")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-folders.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

for n in 0 11 12 13 50 10000; do
  for kind in files dirs both; do
    case=$scratch/$kind-$n
    files=0 dirs=0
    [ "$kind" = dirs ] || files=$n
    [ "$kind" = files ] || dirs=$n
    make_entries "$case/work" "$files" "$dirs"
    mkdir -p "$case/config/gazmor"
    cp "$fixtures"/*.pnt "$case/work/"
    # What End in the Files list puts in the name field.
    last='*.gmp'
    [ "$files" = 0 ] || last=$(printf 'f%05d.gmp' $((files - 1)))
    cat >"$case/script.gza" <<SCRIPT
screen 640 480 192 144
resize 600 400
menu "File" "Open"
expect dialog "File Open"
key Tab
key End
show 100
key Escape
expect main
menu "Draw" "Draw Map"
menu "File" "Save As"
file "saved"
menu "File" "Save As"
expect dialog "File Save As"
key Tab
key End
show 100
key Escape
expect main
quit
SCRIPT
    # Save As starts in the folder of the map saved there, the last file.
    want="100 = \"$last\"
100 = \"saved.gmp\""
    start=$(date +%s%N)
    got=$(cd "$case/work" && XDG_CONFIG_HOME="$case/config" HOME="$case" "$auto" "$case/script.gza" 2>&1)
    status=$?
    end=$(date +%s%N)
    echo "$kind $n: $(( (end - start) / 1000000 )) ms"
    [ "$status" = 0 ] || fail "$kind $n: exit status $status: $got"
    [ "$got" = "$want" ] || fail "$kind $n: got
$got
want
$want"
    [ -f "$case/work/saved.gmp" ] || fail "$kind $n: Save As wrote nothing"
    rm -rf "$case"
  done
done

[ "$failures" = 0 ] || exit 1
echo "passed: the file dialog in folders of every size"
