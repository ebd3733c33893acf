#!/usr/bin/env bash
# with_display.sh PROGRAM [ARGS...]: runs PROGRAM on a private Xvfb display.
# Exit status: PROGRAM's, or 77 (skipped) without Xvfb.
set -uo pipefail
source "$(dirname "$(readlink -f "$0")")/lib.sh"
start_display
"$@"
