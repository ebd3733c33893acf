#!/usr/bin/env bash
# Installs into a scratch prefix with the set-up's install step and checks
# what a desktop makes of it: the entry is valid and opens map files and
# metafiles, the map type is known by its glob even though its content is a
# metafile, Gazmor is the default for it, the icons are there at every size,
# a PATH without the prefix is pointed out, and the launcher hands gazmor a
# map named relative to where it was started as a full path while gazmor
# runs in its data directory.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

said=$(PATH=/usr/bin:/bin bash "$here/../../scripts/install.sh" "$build" "$work/prefix")
grep -qF "export PATH=\"$work/prefix/bin:\$PATH\"" <<<"$said" || fail "no PATH hint: $said"
said=$(PATH="$work/prefix/bin:/usr/bin:/bin" bash "$here/../../scripts/install.sh" "$build" "$work/prefix")
[ -z "$said" ] || fail "a PATH hint with the prefix on PATH: $said"
entry="$work/prefix/share/applications/gazmor.desktop"
grep -qx 'MimeType=application/x-gazmor-map;image/wmf;image/x-wmf;' "$entry" ||
  fail "the entry declares not the map type and the metafile types"
icons="$work/prefix/share/icons/hicolor"
for size in 16 22 24 32 48 64 128 256; do
  png="$icons/${size}x${size}/apps/gazmor.png"
  [ -f "$png" ] || fail "no $size x $size icon"
  [ "$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')" = "$size $size" ] ||
    fail "the $size x $size icon has another size"
done
grep -q '<svg' "$icons/scalable/apps/gazmor.svg" || fail "no SVG icon"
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

# What the desktop makes of a map and of a metafile, with only the scratch
# data home and the system's types: the map's name wins over its content.
cp "$here/../auto/fixtures/file_start/world.gmp" "$work/world.gmp"
cp "$here/../auto/fixtures/ui-foreign.wmf" "$work/foreign.wmf"
desk=(env XDG_DATA_HOME="$work/prefix/share" XDG_DATA_DIRS=/usr/share
      XDG_CONFIG_HOME="$work/config" HOME="$work/home")
mkdir -p "$work/home"
if command -v xdg-mime >/dev/null; then
  for desktop in "" GNOME; do
    got=$("${desk[@]}" XDG_CURRENT_DESKTOP="$desktop" xdg-mime query filetype "$work/world.gmp")
    [ "$got" = application/x-gazmor-map ] || fail "xdg-mime (${desktop:-plain}) takes world.gmp for $got"
    got=$("${desk[@]}" XDG_CURRENT_DESKTOP="$desktop" xdg-mime query filetype "$work/foreign.wmf")
    [ "$got" = image/wmf ] || fail "xdg-mime (${desktop:-plain}) takes a metafile for $got"
  done
  got=$("${desk[@]}" xdg-mime query default application/x-gazmor-map)
  [ "$got" = gazmor.desktop ] || fail "the default for maps is [$got]"
else
  echo "xdg-mime is missing: the desktop's view of the types is not checked"
fi
if command -v gio >/dev/null; then
  got=$("${desk[@]}" gio info -a standard::content-type "$work/world.gmp" | sed -n 's/.*content-type: //p')
  [ "$got" = application/x-gazmor-map ] || fail "gio takes world.gmp for $got"
  got=$("${desk[@]}" gio mime application/x-gazmor-map)
  grep -q '^Default application.*gazmor.desktop' <<<"$got" || fail "gio names another default for maps: $got"
  got=$("${desk[@]}" gio mime image/wmf)
  grep -q 'gazmor.desktop' <<<"$got" || fail "gio does not offer Gazmor for metafiles: $got"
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
