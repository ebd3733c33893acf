#!/bin/sh
# Starts gazmor in its data directory, where it finds its point files. A map
# file named relative to where it was started is named in full first;
# options (--help, --version, and -- before a file) pass as they are.
here=$(dirname "$(readlink -f "$0")")
absolute() {
  case $1 in
    /*) printf '%s' "$1" ;;
    *) printf '%s' "$PWD/$1" ;;
  esac
}
if [ "${1:-}" = "--" ] && [ $# -gt 1 ]; then
  map=$(absolute "$2")
  shift 2
  set -- -- "$map" "$@"
elif [ $# -gt 0 ]; then
  case $1 in
    -*) ;;
    *)
      map=$(absolute "$1")
      shift
      set -- "$map" "$@"
      ;;
  esac
fi
cd "$here/../lib/gazmor" || exit 1
exec ./gazmor "$@"
