#!/bin/sh
# heap_sweep_covers.sh TESTS: checks that the heap sweep's table
# (support/heap_sweep.list) keeps up with the tests under the folder TESTS:
# each test whose code counts finalisers, sets a __gc, makes a userdata
# through finalisable() or runs or measures the collector
# (collector_tests.awk) is swept or skipped there with a reason, and each
# line names a test that exists, of a test program that exists. Prints what
# is wrong; exits 1 if anything is.
#
# It reads from inside TESTS, by paths relative to it, and hands awk the
# files to read through its input: what it reads and says is the same
# wherever the checkout lies, however long its path.
set -u
support=$(cd "$(dirname "$0")" && pwd)
cd "$1" || exit 2
found=$(find . -name '*.cpp' -o -name '*.h' -o -name '*.lua' | sort | awk -f "$support/collector_tests.awk") || exit 2
programs=$(find . -name CMakeLists.txt -exec sed -n 's/^vrdn_add_test_program(\([A-Za-z_0-9]*\).*/\1/p' {} +)

printf '%s\n' "$found" | awk -v list=support/heap_sweep.list -v programs="$programs" '
# A line'"'"'s test as the code names it: SUITE.NAME, without the prefix and
# the case of a parameterised test.
function code_name(test) {
  if (match(test, /^[^.]*\//))
    test = substr(test, RLENGTH + 1)
  sub(/\/.*/, "", test)
  return test
}
BEGIN {
  split(programs, names, "\n")
  for (i in names)
    program[names[i]] = 1
  program["lua"] = 1
  while ((getline line < list) > 0) {
    if (line ~ /^[ \t]*(#|$)/)
      continue
    n = split(line, field, " ")
    where = list ": " line
    if (field[1] != "sweep" && field[1] != "skip")
      problem[++problems] = where ": neither sweep nor skip"
    else if (n < 3 || (field[1] == "skip") != (n > 3))
      problem[++problems] = where ": " (field[1] == "skip" ? "a skipped test needs its reason" : "a swept test takes no reason")
    if (!(field[2] in program))
      problem[++problems] = where ": " field[2] " is no test program"
    listed[code_name(field[3])] = 1
    entry[++entries] = field[3]
    entry_line[entries] = where
  }
}
$1 == "test" { exists[$2] = 1 }
$1 == "collector" { collector[++collectors] = $2 }
END {
  for (i = 1; i <= collectors; i++)
    if (!(collector[i] in listed))
      problem[++problems] = collector[i] ": runs the collector or counts finalisers; " list " neither sweeps nor skips it"
  for (i = 1; i <= entries; i++)
    if (!(code_name(entry[i]) in exists))
      problem[++problems] = entry_line[i] ": names no test"
  for (i = 1; i <= problems; i++)
    print problem[i]
  exit problems > 0
}'
