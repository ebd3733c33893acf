#!/usr/bin/env bash
# The programs start without the print system's libraries: CUPS is loaded
# when a queue is first asked for.
#   start_libraries_test.sh PROGRAM...
set -uo pipefail
command -v readelf >/dev/null || { echo "SKIPPED: readelf is not installed (binutils)"; exit 77; }
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  if grep -q '^libcups' <<<"$needed"; then
    echo "FAILED: $(basename "$program") links $(grep '^libcups' <<<"$needed")" >&2
    status=1
  fi
done
exit $status
