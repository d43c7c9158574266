#!/bin/sh
# direct_writes.sh ROOT: checks that nothing in ROOT/src writes to standard
# output or standard error except through the logging layer
# (direct_writes.awk says what counts as a write), outside the files that
# ROOT/README.md names as writing directly: the rows of the table under its
# heading "### Writes to the standard streams", whose first column is the
# file's path, `src/...`, in backquotes. Prints each write it finds as
# FILE:LINE and the line; exits 1 if it finds one, 2 when the README names no
# file or names one that does not exist.
set -u
check=$(cd "$(dirname "$0")" && pwd)/direct_writes.awk
cd "$1" || exit 2

allowed=$(awk '
  /^#/ { inside = ($0 == "### Writes to the standard streams"); next }
  inside && /^\| `src\/[^`]*` *\|/ {
    name = $0
    sub(/^\| `/, "", name)
    sub(/`.*/, "", name)
    print name
  }' README.md)
if [ -z "$allowed" ]; then
  echo "README.md names no file allowed to write to the standard streams"
  exit 2
fi
for name in $allowed; do
  if [ ! -f "$name" ]; then
    echo "README.md names $name, which does not exist"
    exit 2
  fi
done

found=$(find src -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \
    -o -name '*.def' -o -name '*.inc' | sort |
  xargs awk -v allowed="$allowed" -f "$check") || exit 2
if [ -n "$found" ]; then
  printf '%s\n' "$found"
  echo "these write to the standard streams past the logging layer; write through it," \
    "or name the file in README.md under \"Writes to the standard streams\" with the reason"
  exit 1
fi
