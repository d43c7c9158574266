#!/bin/sh
# heap_sweep.sh LIST COUNT RANGE VRDN_SCRIPT|- PROGRAM...: runs the tests
# that the table LIST (support/heap_sweep.list) sweeps once for each of COUNT
# heap paddings, one drawn at random from each of COUNT equal parts of
# 0..RANGE-1 bytes, fresh for each run; VRDN_HEAP_PADDINGS, a list of
# paddings, replaces them. Where the collector's steps fall depends on the
# heap; the results of these tests must not. support/finalisable.lua pads
# each script that loads it by VRDN_HEAP_PADDING bytes and writes the padding
# into the log named by VRDN_HEAP_SWEEP_LOG, where each test program names
# the test under way (support/test_main.cpp).
#
# The tests of each PROGRAM (a test program's path) that LIST sweeps run in
# one process, the Lua tests (LIST's program "lua") through VRDN_SCRIPT, "-"
# for none. A test fails the sweep where it fails, and where the padding did
# not reach it: no script of it wrote a padding, or another. Prints the
# paddings, then each padding at which a test failed, with the tests and
# the output of their program; exits 1 if any failed.
set -u
list=$1 count=$2 range=$3 script=$4
shift 4
[ "$script" = - ] || script=$(realpath "$script")
support=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp "${TMPDIR:-/tmp}/vrdn-heap-sweep-XXXXXX") || exit 2
trap 'rm -f "$log"' EXIT
trap 'exit 130' INT TERM

paddings=${VRDN_HEAP_PADDINGS:-$(od -An -v -N$((4 * count)) -tu4 /dev/urandom | awk -v count="$count" -v range="$range" '
  { for (f = 1; f <= NF; f++) print int((n++ + $f / 4294967296) * range / count) }')}
echo "heap paddings:" $paddings
echo "(VRDN_HEAP_PADDINGS=\"$(echo $paddings)\" runs this sweep over them again)"

# The tests that LIST sweeps in `program`, as a GoogleTest filter.
swept() {
  awk -v program="$1" '$1 == "sweep" && $2 == program { printf "%s%s", sep, $3; sep = ":" }' "$list"
}

# The tests named in the log that no padding or another padding than $1
# reached, and the patterns of `filter` that no test of the log matched.
unreached() {
  awk -v padding="$1" -v filter="$2" '
    $1 == "test" { test[++tests] = $2; reports[tests] = 0 }
    $1 == "padding" && tests { reports[tests]++; if ($2 != padding) other[tests] = $2 }
    END {
      for (i = 1; i <= tests; i++) {
        if (!reports[i]) print test[i] " (the padding did not reach it)"
        else if (i in other) print test[i] " (padded by " other[i] ")"
      }
      n = split(filter, pattern, ":")
      for (p = 1; p <= n; p++) {
        glob = pattern[p]
        gsub(/[.]/, "[.]", glob)
        gsub(/[*]/, ".*", glob)
        matched = 0
        for (i = 1; i <= tests; i++) if (test[i] ~ "^" glob "$") matched = 1
        if (!matched) print pattern[p] " (no such test ran)"
      }
    }' "$log"
}

# Notes a failure at this padding: one line per test, then what the run
# printed.
note() {
  lines=$(printf '%s\n' "$1" | sed '/^$/d; s/^/  /')
  [ -z "$lines" ] || failed="$failed${failed:+
}$lines"
  [ -z "${2:-}" ] || outputs="$outputs$2
"
}

status=0
for padding in $paddings; do
  failed="" outputs=""
  for program in "$@"; do
    filter=$(swept "$(basename "$program")")
    [ -n "$filter" ] || continue
    : >"$log"
    if ! output=$(VRDN_HEAP_PADDING=$padding VRDN_HEAP_SWEEP_LOG=$log "$program" --gtest_filter="$filter" \
      --gtest_brief=1 2>&1); then
      names=$(printf '%s\n' "$output" | sed -n 's/^\[  FAILED  \] \([A-Za-z][^ ,]*\).*/\1/p' | sort -u)
      note "${names:-$(basename "$program") (ended before its tests did)}" "$output"
    fi
    note "$(unreached "$padding" "$filter")"
  done
  if [ "$script" != - ]; then
    for test in $(awk '$1 == "sweep" && $2 == "lua" { sub(/^lua[.]/, "", $3); print $3 }' "$list"); do
      echo "test lua.$test" >"$log"
      if ! output=$(cd "$support/../lua" && VRDN_HEAP_PADDING=$padding VRDN_HEAP_SWEEP_LOG=$log \
        sh "$support/isolated.sh" "$script" "$test.lua" 2>&1); then
        note "lua.$test" "$output"
      fi
      note "$(unreached "$padding" "")"
    done
  fi
  if [ -n "$failed" ]; then
    printf 'padding %s:\n%s\n%s' "$padding" "$failed" "$outputs"
    status=1
  fi
done
[ $status -eq 0 ] || echo "To replay one, run the test with VRDN_HEAP_PADDING set to its padding."
exit $status
