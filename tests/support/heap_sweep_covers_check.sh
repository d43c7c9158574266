#!/bin/sh
# heap_sweep_covers_check.sh TESTS: checks the list check
# (heap_sweep_covers.sh) itself, from a folder with a short path and from
# one with a path of 620 characters, where the list of the tests' files,
# were it on a command line, would be split (and the tests that follow the
# collector through a file in another part left out):
# - over a copy of the tests under the folder TESTS whose list has each of
#   its lines that sweep a test by its name taken out, it names each of
#   those tests;
# - over a fixture of one test for each thing that makes a test follow the
#   collector (finalisable(), a __gc, collectgarbage, lua_gc, a helper that
#   does, a Lua file that does) and one that names them only in a comment,
#   it passes a list that names each of them but the last; it names each of
#   them when the list is empty, and each line that names no test or no
#   program or skips with no reason.
# Prints each case that answers otherwise; exits 1 if any does.
set -u
tests=$(cd "$1" && pwd) || exit 2
check=$(dirname "$0")/heap_sweep_covers.sh
root=$(mktemp -d "${TMPDIR:-/tmp}/vrdn-covers-XXXXXX") || exit 2
trap 'rm -rf "$root"' EXIT
trap 'exit 130' INT TERM
failed=0

# Runs the check over the tests' folder $1 and compares the lines it prints,
# in any order, with those of $2, for the case $3.
expect() {
  said=$(sh "$check" "$1" 2>&1)
  status=$?
  said=$(printf '%s\n' "$said" | sort)
  want=1
  [ -n "$2" ] || want=0
  if [ "$said" != "$(printf '%s\n' "$2" | sort)" ] || [ $status -ne $want ]; then
    printf '%s, from a path of %s characters: exits %s and says\n%s\ninstead of\n%s\n' \
      "$3" "${#1}" "$status" "$said" "$2"
    failed=1
  fi
}

# A new folder below $root, named $2 and more, whose path with "/tests"
# after it is $1 characters long: names of at most 200 characters, nested.
folder_for() {
  path=$root/$2
  while [ $(($1 - 6 - ${#path})) -gt 202 ]; do
    path=$path/$(printf '%200s' '' | tr ' ' d)
  done
  path=$path/$(printf "%$(($1 - 7 - ${#path}))s" '' | tr ' ' d)
  mkdir -p "$path" && echo "$path"
}

unlisted=": runs the collector or counts finalisers; support/heap_sweep.list neither sweeps nor skips it"

# A fixture of tests in the folder $1.
fixture() {
  mkdir -p "$1/support" "$1/lua" "$1/programs" || exit 2
  echo 'vrdn_add_test_program(test_fixture SOURCES fixture_test.cpp)' >"$1/programs/CMakeLists.txt"
  cat >"$1/programs/fixture_test.cpp" <<'EOF'
// A script that runs the collector, and a helper that measures the heap.
const char* const collecting = R"(collectgarbage("step"))";
int heap(lua_State* L) { return lua_gc(L, LUA_GCCOUNT, 0); }

TEST(Follows, CountsFinalisers) { run(R"(finalisable(function() n = n + 1 end))"); }
TEST(Follows, SetsAFinaliser) { run("getmetatable(newproxy(true)).__gc = print"); }
TEST(Follows, RunsTheCollector) { run("collectgarbage()"); }
TEST(Follows, MeasuresTheHeap) { lua_gc(L, LUA_GCCOUNT, 0); }
TEST(Follows, ThroughAHelper) { heap(L); }
TEST(Follows, ThroughAScript) { run(collecting); }
TEST(Plain, RunsAScript) { run("return 1 + 1"); } // __gc, collectgarbage, lua_gc
EOF
  echo 'collectgarbage("collect")' >"$1/support/garbage.lua"
  echo 'dofile("../support/garbage.lua")' >"$1/lua/garbage_test.lua"
}
listed="sweep test_fixture Follows.CountsFinalisers
skip  test_fixture Follows.SetsAFinaliser a reason
sweep test_fixture Follows.RunsTheCollector
skip  test_fixture Follows.MeasuresTheHeap a reason
sweep test_fixture Follows.ThroughAHelper
sweep test_fixture Follows.ThroughAScript
sweep lua lua.garbage_test"
wrong="sweep test_fixture Follows.Absent: names no test
sweep test_absent Plain.RunsAScript: test_absent is no test program
skip  test_fixture Plain.RunsAScript: a skipped test needs its reason"

taken=$(awk '$1 == "sweep" && $3 !~ /[\/*?]/ { print $3 }' "$tests/support/heap_sweep.list")
for at in "$root/s" "$(folder_for 620 l)"; do
  # The copy of the tests.
  mkdir -p "$at" && cp -R "$tests" "$at/tests" || exit 2
  grep -v '^sweep  *[^ ]*  *[^ /*?]*$' "$tests/support/heap_sweep.list" >"$at/tests/support/heap_sweep.list"
  expect "$at/tests" "$(printf "%s$unlisted\n" $taken)" "the copy of the tests without the lines that sweep a test by its name"
  rm -rf "$at/tests"
  # The fixture.
  fixture "$at/tests"
  list=$at/tests/support/heap_sweep.list
  echo "$listed" >"$list"
  expect "$at/tests" "" "the fixture with a list that names each test that follows the collector"
  : >"$list"
  expect "$at/tests" "$(echo "$listed" | awk -v unlisted="$unlisted" '{ print $3 unlisted }')" "the fixture with an empty list"
  printf '%s\n%s\n' "$listed" "$(echo "$wrong" | sed 's/:.*//')" >"$list"
  expect "$at/tests" "$(echo "$wrong" | sed 's|^|support/heap_sweep.list: |')" \
    "the fixture with lines that name no test or program or skip with no reason"
done
exit $failed
