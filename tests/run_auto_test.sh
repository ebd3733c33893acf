#!/usr/bin/env bash
# Runs one gazmor-auto script in a scratch directory and checks what it did.
#
#   run_auto_test.sh GAZMOR_AUTO DIR/NAME.gza
#       Copies the fixtures into a fresh working directory, runs the script
#       there with its own settings directory, and compares the transcript
#       with DIR/NAME.expected and the exit status with DIR/NAME.status
#       (default 0). Directives in the script's comments:
#         # fixture: PATH     copy PATH (file, or a directory's contents) into
#                             the working directory; PATH is relative to DIR,
#                             or to the build directory with a leading @build/
#         # ini: PATH         seed the settings directory's gazmor.ini
#         # png: FILE W H     FILE (in the working directory) must be a W x H PNG
#         # pixels: FILE LIST FILE's pixels must meet the expectations in LIST
#                             (relative to DIR), checked by DIR/pngcheck.py
#         # args: WORD        give gazmor-auto WORD after the script (a map file)
#         # exists: FILE      FILE must be in the working directory after the run
#         # absent: FILE      FILE must not be
#         # same: FILE FILE   the two files must hold the same bytes
#         # ini-has: LINE     the settings file gazmor.ini must hold LINE
#       DIR/fixtures/NAME/ is copied in too; a gazmor.ini in it seeds the settings.
#   run_auto_test.sh --png-size FILE W H
#       Checks only that FILE is a PNG of W x H pixels.
set -uo pipefail

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# png_size FILE W H: nonzero with a message unless FILE is a W x H PNG.
png_size() {
  local file=$1 want_w=$2 want_h=$3
  [ -f "$file" ] || { echo "no picture $file" >&2; return 1; }
  local magic
  magic=$(od -An -tx1 -N8 "$file" | tr -d ' \n')
  [ "$magic" = "89504e470d0a1a0a" ] || { echo "$file is not a PNG" >&2; return 1; }
  local -a b
  read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$file")"
  local w=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
  local h=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
  if [ "$w" != "$want_w" ] || [ "$h" != "$want_h" ]; then
    echo "$file is $w x $h, expected $want_w x $want_h" >&2
    return 1
  fi
}

if [ "${1:-}" = "--png-size" ]; then
  [ $# -eq 4 ] || fail "usage: $0 --png-size FILE W H"
  png_size "$2" "$3" "$4" || exit 1
  exit 0
fi

[ $# -eq 2 ] || fail "usage: $0 GAZMOR_AUTO SCRIPT.gza"
auto=$(realpath "$1")
script=$(realpath "$2")
dir=$(dirname "$script")
name=$(basename "$script" .gza)
[ -x "$auto" ] || fail "no program $auto"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-auto-$name.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
work=$scratch/work
config=$scratch/config
mkdir -p "$work" "$config/gazmor" "$scratch/home"

resolve() {
  case $1 in
    @build/*) echo "${GAZMOR_BUILD_DIR:?GAZMOR_BUILD_DIR is not set}/${1#@build/}" ;;
    /*) echo "$1" ;;
    *) echo "$dir/$1" ;;
  esac
}

copy_in() {
  local from
  from=$(resolve "$1")
  if [ -d "$from" ]; then
    cp -R "$from"/. "$work"/ || fail "cannot copy fixture $from"
  else
    cp "$from" "$work"/ || fail "cannot copy fixture $from"
  fi
}

if [ -d "$dir/fixtures/$name" ]; then
  copy_in "fixtures/$name"
  if [ -f "$dir/fixtures/$name/gazmor.ini" ]; then
    cp "$dir/fixtures/$name/gazmor.ini" "$config/gazmor/gazmor.ini"
  fi
fi

pngs=()
pixels=()
args=()
exists=()
absent=()
same=()
ini_lines=()
while IFS= read -r line; do
  case $line in
    "# args: "*) args+=("${line#\# args: }") ;;
    "# exists: "*) exists+=("${line#\# exists: }") ;;
    "# absent: "*) absent+=("${line#\# absent: }") ;;
    "# same: "*) same+=("${line#\# same: }") ;;
    "# fixture: "*) copy_in "${line#\# fixture: }" ;;
    "# ini: "*) cp "$(resolve "${line#\# ini: }")" "$config/gazmor/gazmor.ini" || fail "no ini ${line#\# ini: }" ;;
    "# png: "*) pngs+=("${line#\# png: }") ;;
    "# pixels: "*) pixels+=("${line#\# pixels: }") ;;
    "# ini-has: "*) ini_lines+=("${line#\# ini-has: }") ;;
  esac
done <"$script"

(cd "$work" && XDG_CONFIG_HOME="$config" HOME="$scratch/home" "$auto" "$script" "${args[@]}" \
  >"$scratch/stdout" 2>"$scratch/stderr")
status=$?

ok=1
expected_status=0
[ -f "$dir/$name.status" ] && expected_status=$(tr -d ' \n' <"$dir/$name.status")
if [ "$status" != "$expected_status" ]; then
  echo "exit status $status, expected $expected_status" >&2
  ok=0
fi
if [ -f "$dir/$name.expected" ]; then
  if ! diff -u --label expected --label actual "$dir/$name.expected" "$scratch/stdout" >&2; then
    ok=0
  fi
else
  echo "no $name.expected; the transcript was:" >&2
  cat "$scratch/stdout" >&2
  ok=0
fi
for check in "${pngs[@]}"; do
  read -r file w h <<<"$check"
  png_size "$work/$file" "$w" "$h" || ok=0
done
for file in "${exists[@]}"; do
  [ -f "$work/$file" ] || { echo "no file $file" >&2; ok=0; }
done
for file in "${absent[@]}"; do
  [ ! -e "$work/$file" ] || { echo "$file should not be there" >&2; ok=0; }
done
for pair in "${same[@]}"; do
  read -r a b <<<"$pair"
  cmp -s "$work/$a" "$work/$b" || { echo "$a and $b differ" >&2; ok=0; }
done
for check in "${pixels[@]}"; do
  read -r file list <<<"$check"
  python3 "$dir/pngcheck.py" "$work/$file" "$(resolve "$list")" >&2 || ok=0
done
for wanted in "${ini_lines[@]}"; do
  grep -qxF -- "$wanted" "$config/gazmor/gazmor.ini" 2>/dev/null || {
    echo "gazmor.ini holds no line $wanted" >&2
    ok=0
  }
done
if [ "$ok" != 1 ]; then
  if [ -s "$scratch/stderr" ]; then
    echo "--- stderr:" >&2
    cat "$scratch/stderr" >&2
  fi
  fail "$name"
fi
echo "passed: $name"
