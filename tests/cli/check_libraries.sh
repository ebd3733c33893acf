#!/usr/bin/env bash
# The programs load cairo and fontconfig only when a run first calls them:
# neither program names them as needed, a run that only sizes the window
# loads neither, and a run that takes a screenshot loads cairo and writes
# the PNG with it.
#
#   check_libraries.sh GAZMOR_AUTO GAZMOR
set -uo pipefail
auto=$(realpath "$1")
gazmor=$(realpath "$2")
# The libraries are linked as usual where their stand-ins cannot be made.
[ "$(uname -m)" = x86_64 ] || { echo "not x86-64: linked as usual"; exit 77; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-libs.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }
lazy='libcairo\.so|libfontconfig\.so'

for program in "$auto" "$gazmor"; do
  needed=$(readelf -d "$program" | grep NEEDED)
  if grep -Eq "$lazy" <<<"$needed"; then fail "$(basename "$program") needs: $needed"; fi
done

cd "$scratch"
mkdir -p config/gazmor
export XDG_CONFIG_HOME=$scratch/config HOME=$scratch
# Libraries loaded by the run, as the dynamic loader reports them.
loaded() { LD_DEBUG=files "$auto" "$1" 2>&1 >/dev/null | grep -Eo 'file=[^ ]+' | sort -u; }

printf 'screen 1920 1080 508 286\nresize 1024 768\n' > size.gza
"$auto" size.gza || fail "the sizing run ended with $?"
if loaded size.gza | grep -Eq "$lazy"; then
  fail "the sizing run loaded: $(loaded size.gza | grep -E "$lazy" | tr '\n' ' ')"
fi

printf 'resize 300 200\nshot window.png main\n' > shot.gza
"$auto" shot.gza >/dev/null || fail "the screenshot run ended with $?"
loaded shot.gza | grep -q 'libcairo\.so' || fail "the screenshot run did not load cairo"
[ "$(head -c 16 window.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a0000000d49484452 ] ||
  fail "window.png is not a PNG"
exit $failed
