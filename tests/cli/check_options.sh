#!/usr/bin/env bash
# --help and --version of the three programs print, end with status 0 and
# touch no file; an unknown argument touches none either. gazmor answers
# them without a display (DISPLAY unset) and with one (when the caller runs
# this on a display), and with a settings directory that stays empty.
#
#   check_options.sh GZMPREP GAZMOR_AUTO GAZMOR
set -uo pipefail
gzmprep=$(realpath "$1")
auto=$(realpath "$2")
gazmor=$(realpath "$3")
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

export XDG_CONFIG_HOME=$scratch/config HOME=$scratch/home
for display in "" ${DISPLAY:+"$DISPLAY"}; do
  with=(env -u DISPLAY)
  [ -z "$display" ] || with=(env DISPLAY="$display")
  run 0 '^Usage: gazmor \[MAPFILE.gmp\]' "${with[@]}" "$gazmor" --help
  run 0 '^gazmor [0-9]' "${with[@]}" "$gazmor" --version
  run 2 'unknown option --open' "${with[@]}" "$gazmor" --open
done
[ ! -e "$XDG_CONFIG_HOME" ] && [ ! -e "$HOME" ] || fail "gazmor made a settings or home directory"
exit $failed
