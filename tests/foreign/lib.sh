# Shared by the tests here: sourced with the path of gazmor-auto as $1 and
# the readers the test needs as the rest. Skips (77) when a reader is
# missing; sets `here`, `auto` and `scratch` (a working directory with the
# grid-and-frame map's point files and settings, removed at the end), and
# `fail`, which marks the test failed and goes on.
here=$(dirname "$(readlink -f "$0")")
auto=$(readlink -f "$1")
shift
for tool in "$@"; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config/gazmor"
cp "$here/../auto/fixtures/render-grid/"*.pnt "$scratch/"
cp "$here/../auto/fixtures/render-grid/gazmor.ini" "$scratch/config/gazmor/"
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }
