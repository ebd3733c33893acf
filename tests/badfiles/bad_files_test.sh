#!/usr/bin/env bash
# bad_files_test.sh GAZMOR_AUTO
#
# Puts each kind of bad file in place of coast.pnt, gazmor.ini and win.ini
# and draws a map. No run may hang (each is cut off after $limit seconds);
# a bad point file gives the "Cannot open file" message and the pass goes
# on; a bad profile is read as missing, with one line on standard error,
# and is left as it was.
set -uo pipefail
auto=$(realpath "$1")
limit=120  # generous: the sanitizer build reads the huge point file slowly
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-bad-files.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# make_bad KIND PATH: puts a bad file of that kind at PATH.
make_bad() {
  local kind=$1 path=$2
  case $kind in
    fifo) mkfifo "$path" ;;
    directory) mkdir "$path" ;;
    device) ln -s /dev/null "$path" ;;
    loop) ln -s "$path.other" "$path" && ln -s "$path" "$path.other" ;;
    zero) ln -s /dev/zero "$path" ;;
    huge) truncate -s 100M "$path" ;;  # zero records: read through and skipped
  esac
}

# describe PATH: what is at PATH, to see that it was left alone.
describe() { stat -c '%F %s' "$1" 2>/dev/null || echo "unreadable"; }

# run WHERE KIND: one drawing with the bad file at WHERE.
run() {
  local where=$1 kind=$2
  local case=$scratch/$where-$kind
  mkdir -p "$case/work" "$case/config/gazmor"
  local layer
  for layer in coast island lake river country state; do : >"$case/work/$layer.pnt"; done
  local target
  case $where in
    coast) target=$case/work/coast.pnt; rm -f "$target" ;;
    gazmor.ini | win.ini) target=$case/config/gazmor/$where ;;
  esac
  make_bad "$kind" "$target"
  local before
  before=$(describe "$target")

  {
    echo 'screen 1024 768 271 203'
    echo 'menu "Draw" "Draw Map"'
    if [ "$where" = coast ] && [ "$kind" != huge ]; then
      echo 'expect box "Gazmor" "Cannot open file \"coast.pnt\"."'
      echo 'answer OK'
    fi
    echo 'expect main'
    echo 'menu "File" "Exit"'
  } >"$case/script.gza"

  local start end status
  start=$(date +%s%N)
  (cd "$case/work" && XDG_CONFIG_HOME="$case/config" HOME="$case" \
    timeout "$limit" "$auto" "$case/script.gza" >"$case/stdout" 2>"$case/stderr")
  status=$?
  end=$(date +%s%N)
  echo "$where $kind: $(( (end - start) / 1000000 )) ms"

  if [ "$status" = 124 ]; then
    fail "$where $kind: still running after $limit s"
    return
  fi
  [ "$status" = 0 ] || fail "$where $kind: exit status $status: $(cat "$case/stdout")"
  [ "$(describe "$target")" = "$before" ] || fail "$where $kind: the file was changed"
  # The settings are read at start-up; win.ini only when the program asks
  # for a system setting, and then once too.
  local lines
  lines=$(grep -c "$target" "$case/stderr")
  case $where in
    gazmor.ini) [ "$lines" = 1 ] ;;
    win.ini) [ "$lines" -le 1 ] ;;
    *) true ;;
  esac || fail "$where $kind: $lines lines on standard error: $(cat "$case/stderr")"
}

# A huge point file is a regular file: it is read through, not refused.
for where in coast gazmor.ini win.ini; do
  for kind in fifo directory device loop zero huge; do
    run "$where" "$kind"
  done
done

[ "$failures" = 0 ] || exit 1
echo "passed: bad files"
