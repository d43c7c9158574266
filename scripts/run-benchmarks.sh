#!/bin/sh
# Runs every benchmark program of a build tree: run-benchmarks.sh BUILD.
# Each runs on an Xvfb of its own (1600x1200), as the program needs one.
# Then the Lua runtime against the release it came from, by instruction
# counts (bench/runtime/against_release.sh).
set -eu
build=$1
export ALSOFT_DRIVERS=null
found=0
for program in "$build"/bin/bench_*; do
  [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  sh "$(dirname "$0")/with-xvfb.sh" "$program"
done
[ "$found" = 1 ] || { echo "no benchmark programs in $build/bin"; exit 1; }
echo "== the Lua runtime against the release"
sh "$(dirname "$0")/../bench/runtime/against_release.sh" "$build/runtime"
