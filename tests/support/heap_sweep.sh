#!/bin/sh
# heap_sweep.sh TEST_SCRIPTHOST VRDN_SCRIPT FIRST STEP LAST: runs the tests
# whose results follow the collector (finalisers counted or waited for,
# memory measured after a collection) once for each padding of the heap
# from FIRST to LAST bytes by STEP. Where the collector's steps fall
# depends on the heap; these results must not. support/finalisable.lua
# pads each script that loads it by VRDN_HEAP_PADDING bytes: the scripts of
# the scheduler's fixture (coro/sched_fixture.h), whose suites the filter
# names, and the Lua tests that load it. Prints each padding at which a test
# failed, with the tests; exits 1 if any failed.
set -u
scripthost=$(realpath "$1") script=$(realpath "$2") first=$3 step=$4 last=$5
filter='SchedTest.*:SchedClose.*:WaitOnTest.*:BoundaryTest.*:DebugLibrary*:DeferredFinalisersTest.*'
filter=$filter':PutOffFinalisersTest.*:FinaliserStress.*'
support=$(cd "$(dirname "$0")" && pwd)
lua_tests=$(grep -l 'support/finalisable.lua' "$support"/../lua/*_test.lua)

status=0
for padding in $(seq "$first" "$step" "$last"); do
  export VRDN_HEAP_PADDING=$padding
  if output=$("$scripthost" --gtest_filter="$filter" --gtest_brief=1 2>&1); then
    failed=""
  else
    failed=$(echo "$output" | sed -n 's/^\[  FAILED  \] \([A-Za-z][^ ]*\).*/\1/p' | sort -u)
    [ -n "$failed" ] || failed="$(basename "$scripthost") (ended before its tests did)"
  fi
  for test in $lua_tests; do
    (cd "$support/../lua" && sh "$support/isolated.sh" "$script" "$(basename "$test")") >/dev/null 2>&1 ||
      failed="$failed $(basename "$test")"
  done
  if [ -n "$failed" ]; then
    echo "padding $padding:" $failed
    status=1
  fi
done
[ $status -eq 0 ] || echo "To replay one, run the test with VRDN_HEAP_PADDING set to its padding."
exit $status
