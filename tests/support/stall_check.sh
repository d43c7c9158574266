#!/bin/sh
# stall_check.sh: stall.sh over the five tests of stall_fixture/, configured
# in a temporary folder. The whole report is checked, but for its closing line
# (time and logs): how many tests each moment stopped (the one that waits in
# vfork for its stopped child among them, the one run alone counted once),
# the test that fails only when stopped named as such, the one that failed
# before the stop not called stopped, a clean run passing, and a selection
# that matches no test.
set -u
support=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vrdn-stall-XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
if ! cmake -S "$support/stall_fixture" -B "$work/build" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  exit 1
fi
# The fixture's tests need no display.
export VRDN_STALL_XVFB=1
bad=0

# expect STATUS EXPECTED_OUTPUT [selection]: stall.sh over the fixture, stopping
# for 0.2 s at 2 s, exits STATUS and prints EXPECTED_OUTPUT, its standard
# output (but the closing line) and standard error.
expect() {
  status=$1 expected=$2
  shift 2
  sh "$support/stall.sh" "$work/build" --stop 0.2 --at 2 -j 4 --timeout 60 "$@" >"$work/out" 2>&1
  got=$?
  sed '/ s; logs in /d' "$work/out" >"$work/report"
  printf '%s\n' "$expected" >"$work/expected"
  if [ "$got" -ne "$status" ] || ! cmp -s "$work/expected" "$work/report"; then
    echo "stall.sh $*: exited $got, $status expected; its report, against the one expected:"
    diff "$work/expected" "$work/report"
    bad=1
  fi
}

expect 1 "Stopping each of 5 tests for 0.2 s at 2 s after its start...
Running the 1 that failed stopped again, unstopped...
At 2 s: 4 tests stopped for 0.2 s, 1 had ended before
FAILED stopped for 0.2 s at 2 s: stall.fails_when_stopped (passes unstopped)
FAILED unstopped, not caught by the stop at 2 s: stall.fails"

expect 0 "Stopping each of 1 tests for 0.2 s at 2 s after its start...
At 2 s: 1 tests stopped for 0.2 s, 0 had ended before" -R passes

expect 2 "stall.sh: no test of $work/build to run: none matches the selection -R no_such_test, or all that match are disabled" \
  -R no_such_test
exit $bad
