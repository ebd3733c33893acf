#!/usr/bin/env bash
# Installs a build under PREFIX and tells the desktop about it: the map file
# type, the menu entry with the types it opens, and the icons. Says how to
# put PREFIX/bin on PATH when it is not there.
#
#   install.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
prefix=$2

cmake --install "$build" --prefix "$prefix" >/dev/null
# The desktop learns *.gmp and which program opens it.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || true
fi
if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
fi

case ":${PATH:-}:" in
  *":$prefix/bin:"*) ;;
  *)
    echo "Gazmor is installed in $prefix/bin, which is not on your PATH, so a new"
    echo "terminal may answer \"command not found\" to gazmor; the desktop's menu entry"
    echo "works regardless."
    if [ "$prefix" = "${HOME:-}/.local" ]; then
      echo "Debian's ~/.profile puts ~/.local/bin on PATH at the next login once it exists."
    fi
    echo "To have it at once, and for good, run"
    echo "  export PATH=\"$prefix/bin:\$PATH\""
    echo "and add that line to ~/.profile."
    ;;
esac
