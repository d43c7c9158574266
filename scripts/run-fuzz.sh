#!/bin/sh
# Runs the fuzz targets of a fuzz build (make fuzz): run-fuzz.sh BUILD [TARGET].
# Every target, or the one named, runs under libFuzzer for TIME seconds from
# its seeds and kept inputs (scripts/fuzz-target.sh), JOBS targets at a time
# (default: one per core). Prints a line per target and the input of every
# finding; exits 1 when a target found a fault, 2 for a target that does not
# exist.
set -eu
build=$1
only=${2:-}

# The one bound of a run: the seconds each target runs.
TIME=${TIME:-60}
export TIME
jobs=${JOBS:-$(nproc)}

names=$(cut -d' ' -f1 "$build/fuzz-targets.txt")
if [ -n "$only" ]; then
  if ! echo "$names" | grep -qx "$only"; then
    echo "run-fuzz: no fuzz target '$only'; the targets are:" $names >&2
    exit 2
  fi
  names=$only
fi

echo "Fuzzing for $TIME s each, $jobs at a time:" $names
if ! echo "$names" | xargs -P "$jobs" -n 1 sh "$(dirname "$0")/fuzz-target.sh" "$build"; then
  echo "run-fuzz: a target found a fault (its input is named above)" >&2
  exit 1
fi
