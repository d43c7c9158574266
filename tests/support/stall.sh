#!/bin/sh
# stall.sh BUILD [--stop SECONDS] [--at T1,T2...] [-j JOBS] [--timeout SECONDS]
#          [ctest selection, e.g. -R regex]
# Runs each CTest test of a build tree in a process group of its own and
# stops that group (SIGSTOP, then SIGCONT) for SECONDS (default 0.4) at a
# moment after the test's start: one run of every test for each moment of
# --at (default 0.05,0.15). JOBS tests (default 4) run at once; a test with
# RUN_SERIAL runs while no other does. As run-tests.sh runs them, the tests
# run on one Xvfb, with the null sound driver (VRDN_STALL_XVFB set: on the
# display there is).
# A test counts as stopped when every process of its group stood stopped, or
# waited in vfork for a child that did, at the end of the stop; the report
# says, for each moment, how many tests it stopped, how many had ended before
# the moment came and how many did not stop. Each test that failed stopped
# runs again unstopped, and the report says whether it fails only when
# stopped; a test that failed without being stopped is named as such. Exits 1
# when a test failed, 2 when the selection matches no test. The logs are kept
# in BUILD/stall/.
set -eu

if [ "${1:-}" = --one ]; then
  # One test: --one WORK STOP AT LIMIT "N serial|parallel normal|inverted NAME".
  work=$2 stop=$3 at=$4 limit=$5
  set -f
  set -- $6
  set +f
  n=$1 sense=$3
  log="$work/$n.$at.log"
  setsid timeout -s KILL "$limit" sh "$work/$n.sh" >"$log" 2>&1 </dev/null &
  group=$!
  # yes: stopped; ended: ended before the moment; no: did not stop; none:
  # no stop asked.
  stopped=none
  if [ "$at" != none ]; then
    sleep "$at"
    stopped=ended
    # The group's leader (timeout) lives, not yet a zombie, while the test runs.
    state=$(sed 's/.*) \(.\).*/\1/' "/proc/$group/stat" 2>/dev/null || true)
    if [ -n "$state" ] && [ "$state" != Z ] && kill -STOP -"$group" 2>/dev/null; then
      sleep "$stop"
      # Each process: "PID STATE PARENT GROUP ... START" (a zombie has
      # ended). A process blocked in vfork (its wchan the kernel's clone or
      # fork) cannot stop, but stands still while the child it waits for
      # stands stopped: its youngest child, as it has made none since.
      if cat /proc/[0-9]*/stat 2>/dev/null | sed 's/^\([0-9]*\) .*) /\1 /' |
        awk -v group="$group" '
          { state[$1] = $2; parent[$1] = $3; start[$1] = $21 + 0; if ($4 == group) member[$1] = 1 }
          END {
            for (p in state) {
              q = parent[p]; halted = state[p] == "T" && (p in member)
              if (!(q in newest) || start[p] > newest[q]) { newest[q] = start[p]; waits_halted[q] = halted }
              else if (start[p] == newest[q]) waits_halted[q] = waits_halted[q] && halted
            }
            for (p in member) {
              if (state[p] == "T") held = 1
              else if (state[p] != "Z" && !(waits_halted[p] && in_vfork(p))) busy = 1
            }
            exit !(held && !busy)
          }
          function in_vfork(p,  where) {
            where = ""
            getline where <("/proc/" p "/wchan")
            return where ~ /fork|clone/
          }'; then
        stopped=yes
      else
        stopped=no
      fi
      kill -CONT -"$group" 2>/dev/null || true
    fi
  fi
  status=0
  wait "$group" || status=$?
  if [ -f "$work/$n.pass" ]; then
    if grep -Eq -f "$work/$n.pass" "$log"; then status=0; else status=1; fi
  fi
  if [ "$sense" = inverted ]; then
    if [ "$status" -eq 0 ]; then status=1; else status=0; fi
  fi
  if [ "$status" -eq 0 ]; then result=passed; else result="failed($status)"; fi
  echo "$n $at $result $stopped" >>"$work/results"
  exit 0
fi

usage() {
  echo "usage: stall.sh BUILD [--stop SECONDS] [--at T1,T2...] [-j JOBS] [--timeout SECONDS] [ctest selection]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
build=$1
shift
stop=0.4 moments=0.05,0.15 jobs=4 limit=600
while [ $# -gt 0 ]; do
  case $1 in
    --stop) stop=$2; shift 2 ;;
    --at) moments=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --timeout) limit=$2; shift 2 ;;
    --help) usage ;;
    *) break ;;
  esac
done

support=$(cd "$(dirname "$0")" && pwd)
export ALSOFT_DRIVERS=null
if [ -z "${VRDN_STALL_XVFB:-}" ]; then
  VRDN_STALL_XVFB=1 exec sh "$support/../../scripts/with-xvfb.sh" sh "$0" "$build" --stop "$stop" \
    --at "$moments" -j "$jobs" --timeout "$limit" "$@"
fi
work="$(cd "$build" && pwd)/stall"
rm -rf "$work"
mkdir -p "$work"
ctest --test-dir "$build" --show-only=json-v1 "$@" >"$work/tests.json"
cmake -DJSON="$work/tests.json" -DOUT="$work" -P "$support/stall_list.cmake"
if [ ! -s "$work/list" ]; then
  echo "stall.sh: no test of $build to run: none matches the selection${*:+ $*}, or all that match are disabled" >&2
  exit 2
fi

# Runs the listed tests (lines of $work/list) with a stop at $1 ("none": no
# stop), each in the phase that its second field names.
run() {
  awk '$2 == "parallel"' "$1" | tr '\n' '\0' |
    xargs -0 -r -n 1 -P "$jobs" sh "$0" --one "$work" "$stop" "$2" "$limit"
  awk '$2 == "serial"' "$1" | tr '\n' '\0' |
    xargs -0 -r -n 1 -P 1 sh "$0" --one "$work" "$stop" "$2" "$limit"
}

: >"$work/results"
count=$(wc -l <"$work/list")
begun=$(date +%s)
for at in $(echo "$moments" | tr ',' ' '); do
  echo "Stopping each of $count tests for $stop s at $at s after its start..."
  run "$work/list" "$at"
done

# The tests that failed stopped, run again unstopped.
awk '$3 != "passed" && $4 == "yes" { print $1 }' "$work/results" | sort -un >"$work/failed"
awk 'NR == FNR { failed[$1] = 1; next } $1 in failed' "$work/failed" "$work/list" >"$work/rerun"
if [ -s "$work/rerun" ]; then
  echo "Running the $(wc -l <"$work/rerun") that failed stopped again, unstopped..."
  run "$work/rerun" none
fi

awk -v stop="$stop" -v moments="$moments" '
  NR == FNR { name[$1] = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", name[$1]); next }
  $2 == "none" { unstopped[$1] = $3; next }
  { runs[$2, $4]++ }
  $3 != "passed" && $4 == "yes" { failed[$1] = failed[$1] " " $2 }
  $3 != "passed" && $4 != "yes" { missed[$1] = missed[$1] " " $2 }
  END {
    count = split(moments, at, ",")
    for (i = 1; i <= count; i++) {
      printf "At %s s: %d tests stopped for %s s, %d had ended before", at[i], runs[at[i], "yes"], stop, runs[at[i], "ended"]
      if (runs[at[i], "no"]) printf ", %d did not stop", runs[at[i], "no"]
      print ""
    }
    for (n in failed) {
      if (!(n in unstopped)) again = "not run again unstopped"
      else if (unstopped[n] == "passed") again = "passes unstopped"
      else again = "fails unstopped too"
      printf "FAILED stopped for %s s at%s s: %s (%s)\n", stop, failed[n], name[n], again
      bad = 1
    }
    for (n in missed) {
      printf "FAILED unstopped, not caught by the stop at%s s: %s\n", missed[n], name[n]
      bad = 1
    }
    exit bad
  }' "$work/list" "$work/results" && status=0 || status=1
echo "$(($(date +%s) - begun)) s; logs in $work"
exit $status
