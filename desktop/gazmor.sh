#!/bin/sh
# Starts gazmor in its data directory, where it finds its point files.
here=$(dirname "$(readlink -f "$0")")
cd "$here/../lib/gazmor" || exit 1
exec ./gazmor "$@"
