# Shared by the printing tests: a scratch run of gazmor-auto with its own
# settings, win.ini and home, and checks of the PDF a job leaves. Sourced
# by a test run as TEST GAZMOR_AUTO POINT_FILE_DIR.
auto=$(realpath "$1")
fixture=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-print.XXXXXX")
cleanup_hooks=()
cleanup() {
  for hook in "${cleanup_hooks[@]}"; do "$hook"; done
  rm -rf "$scratch"
}
trap cleanup EXIT
# A test stopped from outside cleans up too (its cupsd, its mounts).
trap 'exit 1' HUP INT TERM

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

skip() {
  echo "SKIPPED: $*"
  exit 77
}

# need_tools TOOL...: the test is skipped unless each is installed.
need_tools() {
  for tool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup-debian.sh installs it)"
  done
}

# A map whose picture stands for 160 mm x 80 mm: 640 x 320 pixels on a
# screen of 0.25 mm a pixel, a frame and a 30-degree grid.
map_160x80='screen 1000 800 250 200
resize 640 320
menu "Draw" "Draw Map"'

# fresh_run WIN_INI: a clean working directory, settings and home for one run.
fresh_run() {
  rm -rf "$scratch/run"
  mkdir -p "$scratch/run/work" "$scratch/run/config/gazmor" "$scratch/run/home"
  cp "$fixture"/*.pnt "$scratch/run/work/"
  printf '[Gazmor]\nisDim=0\nselGrid=1\nselBorder=1\nGridLat=30\nGridLon=30\n' \
    >"$scratch/run/config/gazmor/gazmor.ini"
  printf '%b' "$1" >"$scratch/run/config/gazmor/win.ini"
}

# run_script SCRIPT: runs it in the current run; the transcript is in $transcript.
run_script() {
  printf '%s\n' "$1" >"$scratch/run/script.gza"
  transcript=$(cd "$scratch/run/work" && XDG_CONFIG_HOME="$scratch/run/config" \
    HOME="$scratch/run/home" "$auto" "$scratch/run/script.gza" 2>"$scratch/run/stderr")
  local status=$?
  [ $status -eq 0 ] || fail "gazmor-auto ended with $status: $transcript $(cat "$scratch/run/stderr")"
}

expect_transcript() {
  [ "$transcript" = "$1" ] || fail "$2: the transcript was
$transcript
expected
$1"
}

# measure_pdf FILE WHAT PAGE_W PAGE_H X Y W H TOLERANCE DPI: FILE has one
# page of that size, and what is drawn on it (rendered at DPI) lies at X, Y
# and measures W x H, each within TOLERANCE millimetres.
measure_pdf() {
  local file=$1 what=$2
  shift 2
  [ -s "$file" ] || fail "$what: no PDF $file"
  local pages
  pages=$(pdfinfo "$file" | sed -n 's/^Pages: *//p')
  [ "$pages" = 1 ] || fail "$what: $pages pages"
  local m
  m=$(python3 "$here/pdf_measure.py" "$file" "$8") || fail "$what: cannot measure $file"
  python3 - "$m" "$@" <<'PY' || fail "$what: measured $m, expected page $1 x $2, drawn at $3, $4 size $5 x $6 (within $7 mm)"
import sys
f = sys.argv[1].split()
got = [float(v) for v in (f[1], f[2], f[4], f[5], f[6], f[7])]
want = [float(v) for v in sys.argv[2:8]]
tolerance = float(sys.argv[8])
# The page size comes in tenths of a millimetre.
sys.exit(0 if all(abs(g - w) <= max(tolerance, 0.05 if i < 2 else 0) for i, (g, w) in enumerate(zip(got, want))) else 1)
PY
  echo "$what: $m"
}

# expect_pdf FILE WIDTH_MM HEIGHT_MM WHAT: FILE has one page of that size
# and the map's frame, 160 x 80 mm, at the top-left corner of the page,
# each within 0.5 mm.
expect_pdf() {
  measure_pdf "$1" "$4" "$2" "$3" 0 0 160 80 0.5 600
}

# expect_exact_pdf FILE WIDTH_MM HEIGHT_MM LEFT TOP WHAT: the same map at
# the corner of a printable area starting at LEFT, TOP, its size within
# 0.05 mm in a 1200-dpi rendering.
expect_exact_pdf() {
  measure_pdf "$1" "$6" "$2" "$3" "$4" "$5" 160 80 0.05 1200
}
