#!/usr/bin/env bash
# Installs into a scratch prefix and checks what a desktop makes of it: the
# entry is valid and opens map files, the map type is known by its glob, and
# the launcher hands gazmor a map named relative to where it was started as
# a full path while gazmor runs in its data directory.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
entry="$work/prefix/share/applications/gazmor.desktop"
grep -qx 'MimeType=application/x-gazmor-map;' "$entry" || fail "the entry declares no map type"
grep -qx "Exec=$work/prefix/bin/gazmor %f" "$entry" || fail "the entry passes no file"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
fi
mime="$work/prefix/share/mime"
[ -f "$mime/packages/gazmor.xml" ] || fail "no shared-mime-info file"
if command -v update-mime-database >/dev/null; then
  update-mime-database "$mime"
  grep -q '^application/x-gazmor-map:\*\.gmp$' "$mime/globs" || fail "*.gmp is not the map type"
  grep -q '^application/x-gazmor-map image/wmf$' "$mime/subclasses" ||
    fail "the map type is not a kind of WMF"
else
  echo "update-mime-database is missing: the type database is not checked"
fi

# The launcher, with a stand-in for the program that reports what it got.
launcher="$work/prefix/bin/gazmor"
mv "$work/prefix/lib/gazmor/gazmor" "$work/real-gazmor"
printf '#!/bin/sh\npwd\nprintf "%%s\\n" "$@"\n' >"$work/prefix/lib/gazmor/gazmor"
chmod +x "$work/prefix/lib/gazmor/gazmor"
mkdir -p "$work/maps dir"
got=$(cd "$work/maps dir" && "$launcher" "my world.gmp")
want=$(printf '%s\n%s' "$work/prefix/lib/gazmor" "$work/maps dir/my world.gmp")
[ "$got" = "$want" ] || fail "relative map: got [$got], want [$want]"
got=$(cd / && "$launcher" /tmp/a.gmp)
[ "$got" = "$(printf '%s\n%s' "$work/prefix/lib/gazmor" /tmp/a.gmp)" ] || fail "absolute map: got [$got]"
got=$(cd / && "$launcher")
[ "$got" = "$work/prefix/lib/gazmor" ] || fail "no argument: got [$got]"
got=$(cd "$work/maps dir" && "$launcher" --help)
[ "$got" = "$(printf '%s\n%s' "$work/prefix/lib/gazmor" --help)" ] || fail "an option: got [$got]"
got=$(cd "$work/maps dir" && "$launcher" -- -odd.gmp)
want=$(printf '%s\n%s\n%s' "$work/prefix/lib/gazmor" -- "$work/maps dir/-odd.gmp")
[ "$got" = "$want" ] || fail "a map after --: got [$got], want [$want]"
echo "desktop integration: ok"
