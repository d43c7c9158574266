#!/bin/sh
# heap_sweep.sh LIST COUNT RANGE VRDN_SCRIPT|- PROGRAM...: runs the tests
# that the table LIST (support/heap_sweep.list of a tests' folder) sweeps
# once for each of COUNT heap paddings, one drawn at random from each of
# COUNT equal parts of 0..RANGE-1 bytes, fresh for each run;
# VRDN_HEAP_PADDINGS, a list of paddings, replaces them. Where the
# collector's steps fall depends on the heap; the results of these tests
# must not. support/finalisable.lua pads each script that loads it by
# VRDN_HEAP_PADDING bytes and writes the padding into the log named by
# VRDN_HEAP_SWEEP_LOG, where each test program names the test under way
# (support/test_main.cpp), and "collected" where it finds its padding gone.
#
# The tests of each PROGRAM (a test program's path) that LIST sweeps run in
# one process, the Lua tests (LIST's program "lua", the files *_test.lua of
# the folder lua/ beside LIST's folder) through VRDN_SCRIPT, "-" for none.
# The first line of LIST that a test's name matches decides whether it is
# swept. A test fails the sweep where it fails, where the padding did not
# reach it (no script of it wrote a padding, or another), where its padding
# did not stay in the heap, and where it did not run (a line sweeps no test,
# or a test it sweeps did not run). Prints the paddings, then each padding
# at which a test failed, with the tests and the output of their program;
# exits 1 if any failed.
set -u
list=$(realpath "$1") count=$2 range=$3 script=$4
shift 4
[ "$script" = - ] || script=$(realpath "$script")
support=$(cd "$(dirname "$0")" && pwd)
lua_tests=$(dirname "$(dirname "$list")")/lua
work=$(mktemp -d "${TMPDIR:-/tmp}/vrdn-heap-sweep-XXXXXX") || exit 2
log=$work/log
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

paddings=${VRDN_HEAP_PADDINGS:-$(od -An -v -N$((4 * count)) -tu4 /dev/urandom | awk -v count="$count" -v range="$range" '
  { for (f = 1; f <= NF; f++) print int((n++ + $f / 4294967296) * range / count) }')}
echo "heap paddings:" $paddings
echo "(VRDN_HEAP_PADDINGS=\"$(echo $paddings)\" runs this sweep over them again)"

# Of the tests named on the input, one a line, those of `program` that LIST
# sweeps: the first line of LIST that matches a test's name (a GoogleTest
# pattern, with * and ?) decides. Then each of LIST's sweep lines of
# `program` that sweeps none of them, as "PATTERN (no such test ran)".
swept() {
  awk -v program="$1" -v list="$list" '
    function regex(pattern,    r, c, i) {
      r = ""
      for (i = 1; i <= length(pattern); i++) {
        c = substr(pattern, i, 1)
        r = r (c == "*" ? ".*" : c == "?" ? "." : c ~ /[A-Za-z0-9_]/ ? c : "[" c "]")
      }
      return "^" r "$"
    }
    BEGIN {
      while ((getline line < list) > 0) {
        split(line, field, " ")
        if ((field[1] == "sweep" || field[1] == "skip") && field[2] == program) {
          kind[++lines] = field[1]; pattern[lines] = field[3]; matcher[lines] = regex(field[3])
        }
      }
    }
    {
      for (i = 1; i <= lines; i++)
        if ($0 ~ matcher[i]) {
          if (kind[i] == "sweep") { print; sweeps[i]++ }
          break
        }
    }
    END {
      for (i = 1; i <= lines; i++)
        if (kind[i] == "sweep" && !sweeps[i]) print pattern[i] " (no such test ran)"
    }'
}

# The tests of the GoogleTest program $1, one a line.
tests_of() {
  "$1" --gtest_list_tests | awk '
    /^[^ ]/ { suite = $1 }
    /^  / { print suite $1 }'
}

# The tests named in the log that no padding or another padding than $1
# reached, or whose padding was collected, and of the tests named on the
# input (one a line), those that the log does not name.
unreached() {
  awk -v padding="$1" -v log_file="$log" '
    BEGIN {
      while ((getline line < log_file) > 0) {
        split(line, field, " ")
        if (field[1] == "test") { test[++tests] = field[2]; ran[field[2]] = 1 }
        else if (field[1] == "padding" && tests) { reports[tests]++; if (field[2] != padding) other[tests] = field[2] }
        else if (field[1] == "collected" && tests) collected[tests] = 1
      }
      for (i = 1; i <= tests; i++) {
        if (!reports[i]) print test[i] " (the padding did not reach it)"
        else if (i in other) print test[i] " (padded by " other[i] ")"
        else if (i in collected) print test[i] " (its padding was collected)"
      }
    }
    $0 != "" && !($0 in ran) { print $0 " (no such test ran)" }'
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

# What each program sweeps: the file N.tests of the N-th names its tests,
# one a line, N.unswept the lines that sweep none of them; lua.tests and
# lua.unswept the same for the Lua tests.
i=0
for program in "$@"; do
  i=$((i + 1))
  tests_of "$program" | swept "$(basename "$program")" >"$work/$i.decided" || exit 2
  grep -v ' (no such test ran)$' "$work/$i.decided" >"$work/$i.tests"
  grep ' (no such test ran)$' "$work/$i.decided" >"$work/$i.unswept"
done
: >"$work/lua.decided"
[ "$script" = - ] || for file in "$lua_tests"/*_test.lua; do echo "lua.$(basename "$file" .lua)"; done |
  swept lua >"$work/lua.decided"
grep -v ' (no such test ran)$' "$work/lua.decided" >"$work/lua.tests"
grep ' (no such test ran)$' "$work/lua.decided" >"$work/lua.unswept"

status=0
for padding in $paddings; do
  failed="" outputs=""
  i=0
  for program in "$@"; do
    i=$((i + 1))
    note "$(cat "$work/$i.unswept")"
    [ -s "$work/$i.tests" ] || continue
    : >"$log"
    output=$(VRDN_HEAP_PADDING=$padding VRDN_HEAP_SWEEP_LOG=$log "$program" \
      --gtest_filter="$(paste -sd: "$work/$i.tests")" --gtest_brief=1 2>&1)
    ended=$?
    names=$(printf '%s\n' "$output" | sed -n 's/^\[  FAILED  \] \([A-Za-z][^ ,]*\).*/\1/p' | sort -u)
    if [ $ended -ne 0 ] || [ -n "$names" ]; then
      note "${names:-$(basename "$program") (ended before its tests did)}" "$output"
    fi
    note "$(unreached "$padding" <"$work/$i.tests")"
  done
  note "$(cat "$work/lua.unswept")"
  for test in $(cat "$work/lua.tests"); do
    echo "test $test" >"$log"
    if ! output=$(cd "$lua_tests" && VRDN_HEAP_PADDING=$padding VRDN_HEAP_SWEEP_LOG=$log \
      sh "$support/isolated.sh" "$script" "${test#lua.}.lua" 2>&1); then
      note "$test" "$output"
    fi
    note "$(echo "$test" | unreached "$padding")"
  done
  if [ -n "$failed" ]; then
    printf 'padding %s:\n%s\n%s' "$padding" "$failed" "$outputs"
    status=1
  fi
done
[ $status -eq 0 ] || echo "To replay one, run the test with VRDN_HEAP_PADDING set to its padding."
exit $status
