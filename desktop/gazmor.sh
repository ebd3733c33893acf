#!/bin/sh
# Starts gazmor in its data directory, where it finds its point files. A map
# file named relative to where it was started is named in full first.
here=$(dirname "$(readlink -f "$0")")
if [ $# -gt 0 ]; then
  case $1 in
    /*) map=$1 ;;
    *) map=$PWD/$1 ;;
  esac
  shift
  set -- "$map" "$@"
fi
cd "$here/../lib/gazmor" || exit 1
exec ./gazmor "$@"
