#!/bin/sh
# direct_writes_fire.sh: direct_writes.sh over its fixture (direct_writes/)
# exits 1 and names the writes planted there, each of them and nothing else
# (direct_writes/expected.txt). Prints what differs; exits 1 if anything does.
set -u
here=$(cd "$(dirname "$0")" && pwd)
found=$(sh "$here/direct_writes.sh" "$here/direct_writes")
status=$?
if [ $status -ne 1 ]; then
  printf 'the check exited %s over planted writes:\n%s\n' $status "$found"
  exit 1
fi
printf '%s\n' "$found" | grep '^src/' | diff "$here/direct_writes/expected.txt" - || exit 1
