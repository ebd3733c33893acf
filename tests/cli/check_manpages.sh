#!/usr/bin/env bash
# The manual pages install under share/man/man1 and render without warnings.
#
#   check_manpages.sh BUILD_DIR
set -uo pipefail
build=$(realpath "$1")
if ! command -v man >/dev/null || ! command -v lexgrog >/dev/null; then
  echo "SKIPPED: man-db is not installed"
  exit 0
fi
prefix=$(mktemp -d "${TMPDIR:-/tmp}/gazmor-man.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

cmake -DCMAKE_INSTALL_PREFIX="$prefix" -P "$build/man/cmake_install.cmake" >/dev/null ||
  fail "the manual pages do not install"
for page in gazmor gazmor-auto gzmprep; do
  file=$prefix/share/man/man1/$page.1
  [ -f "$file" ] || { fail "$page.1 is not installed"; continue; }
  lexgrog "$file" >/dev/null || fail "$page.1 has no NAME section that whatis can read"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$file" 2>/dev/null)
  grep -q "^NAME" <<<"$text" || fail "$page.1 renders without a NAME heading"
done
exit $failed
