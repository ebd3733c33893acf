#!/usr/bin/env bash
# --help and --version of gzmprep and gazmor-auto print, end with status 0 and
# touch no file; an unknown argument of gzmprep touches none either.
#
#   check_options.sh GZMPREP GAZMOR_AUTO
set -uo pipefail
gzmprep=$(realpath "$1")
auto=$(realpath "$2")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

# With both archives present, a run would unpack them at once.
cd "$scratch"
printf 'first archive' > 'gzmdata1.$$$'
printf 'second archive' > 'gzmdata2.$$$'
before=$(ls -l --time-style=+%s.%N)

# run WANT_STATUS WANT_OUTPUT_PATTERN PROGRAM ARGS...
run() {
  local want_status=$1 pattern=$2
  shift 2
  local out status
  out=$("$@" 2>&1 </dev/null)
  status=$?
  [ "$status" = "$want_status" ] || fail "$* ended with $status, not $want_status"
  grep -q -- "$pattern" <<<"$out" || fail "$* printed: $out"
  [ "$(ls -l --time-style=+%s.%N)" = "$before" ] || fail "$* changed the directory"
}

run 0 '^Usage: gzmprep' "$gzmprep" --help
run 0 '^gzmprep [0-9]' "$gzmprep" --version
run 2 'unknown argument --unpack' "$gzmprep" --unpack
run 2 'unknown argument' "$gzmprep" --help extra
run 0 '^Usage: gazmor-auto SCRIPT' "$auto" --help
run 0 '^gazmor-auto [0-9]' "$auto" --version
exit $failed
