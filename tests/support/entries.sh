# make_entries DIR FILES DIRS: DIR with FILES empty map files f00000.gmp...
# and DIRS directories d00000...; numbered so that they sort as made.
# Sourced by the tests and benchmarks of folders with many entries.
make_entries() {
  mkdir -p "$1"
  [ "$2" -gt 0 ] && (cd "$1" && seq -f 'f%05g.gmp' 0 $(($2 - 1)) | xargs touch)
  [ "$3" -gt 0 ] && (cd "$1" && seq -f 'd%05g' 0 $(($3 - 1)) | xargs mkdir)
  return 0
}
