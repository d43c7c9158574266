#!/bin/sh
# The runtime in the tree against the release as first imported, on the cases
# of this folder: against_release.sh [WORK] [CASE...]
#
# Both runtimes are built alike (C++17 without GNU extensions, as the engine
# builds its runtime, -O2, the release's own flags for Linux) with the same
# small main (run_chunk.cpp); each case runs under cachegrind,
# whose instruction counts are the same from run to run, and natively for its
# time (the best of three). Counts and times are net of the empty script, and
# each line gives ours against the release's as a ratio. Then the answers of
# getlocal and setlocal over a compiled function (a test's file), which must
# be the release's. The release's sources come from the commit that imported
# them (git history is needed).
# WORK (default build-bench/runtime) holds the two builds and the input file.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=${1:-$root/build-bench/runtime}
[ $# -gt 0 ] && shift
cases=${*:-constructor_mixed constructor_plain numeric_for table_index number_format file_write file_read precompiled_load}
release_commit=8f4a34d

command -v valgrind >/dev/null || { echo "against_release.sh: valgrind is needed (make bench installs it)"; exit 1; }
# a shallow clone has no release to compare with: said, and not a failure
git -C "$root" cat-file -e "$release_commit^{commit}" 2>/dev/null ||
  { echo "against_release.sh: skipped, commit $release_commit (the release as imported) is not in this clone's history"; exit 0; }

# build NAME SOURCE_DIR: WORK/NAME/run_chunk, rebuilt when its sources or
# flags change
flags="-std=c++17 -O2"
build() {
  dir=$work/$1
  mkdir -p "$dir/obj"
  stamp=$( (echo "$flags"; cat "$2"/*.c "$2"/*.h "$here/run_chunk.cpp") | cksum)
  [ -x "$dir/run_chunk" ] && [ "$(cat "$dir/stamp" 2>/dev/null)" = "$stamp" ] && return
  ls "$2"/*.c | xargs -P "$(nproc)" -I{} sh -c \
    'g++ $3 -x c++ -DLUA_USE_LINUX -w -c "$1" -o "$2/obj/$(basename "$1" .c).o"' _ {} "$dir" "$flags"
  g++ $flags -I"$2" "$here/run_chunk.cpp" "$dir"/obj/*.o -o "$dir/run_chunk" -ldl -lm
  echo "$stamp" > "$dir/stamp"
}

mkdir -p "$work/release-src"
git -C "$root" archive "$release_commit" third_party/lua5.1/src | tar -x -C "$work/release-src" --strip-components=3
build release "$work/release-src"
build ours "$root/third_party/lua5.1/src"

# the input of the file cases: 10^6 short lines to read, a file to write
lines=$work/lines.txt
[ -f "$lines" ] || yes 'a short line of text' | head -n 1000000 > "$lines"
arg_of() {
  case $1 in
    file_read) echo "$lines" ;;
    file_write) echo "$work/written.txt" ;;
    *) echo "" ;;
  esac
}

instructions() { # RUNTIME CASE: the instruction count of one run
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "$work/$1/run_chunk" "$here/$2.lua" $(arg_of "$2") 2>&1 >/dev/null |
    sed -n 's/.*I *refs: *\([0-9,]*\).*/\1/p' | tr -d ,
}

nanoseconds() { # RUNTIME CASE: the best wall time of three runs
  best=""
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$work/$1/run_chunk" "$here/$2.lua" $(arg_of "$2") >/dev/null
    took=$(( $(date +%s%N) - start ))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  echo "$best"
}

base_release=$(instructions release empty)
base_ours=$(instructions ours empty)
time_release=$(nanoseconds release empty)
time_ours=$(nanoseconds ours empty)
printf '%-18s %15s %15s %8s %10s %10s %8s\n' case "release Ir" "ours Ir" ratio "release ms" "ours ms" ratio
for name in $cases; do
  ir_release=$(( $(instructions release "$name") - base_release ))
  ir_ours=$(( $(instructions ours "$name") - base_ours ))
  ns_release=$(( $(nanoseconds release "$name") - time_release ))
  ns_ours=$(( $(nanoseconds ours "$name") - time_ours ))
  awk -v n="$name" -v a="$ir_release" -v b="$ir_ours" -v c="$ns_release" -v d="$ns_ours" 'BEGIN {
    printf "%-18s %15.0f %15.0f %8.4f %10.1f %10.1f %8.2f\n", n, a, b, b / a, c / 1e6, d / 1e6, (c > 0 ? d / c : 0)
  }'
done

# getlocal and setlocal over a compiled function of 200 locals: the runtime
# names what the release names, and the answers that the tests hold as the
# release's (tests/luaR/compiled_locals.answers) are the release's.
locals_case=$root/tests/luaR/compiled_locals.lua
"$work/release/run_chunk" "$locals_case" print > "$work/locals.release"
"$work/ours/run_chunk" "$locals_case" print > "$work/locals.ours"
if diff "$work/locals.release" "$work/locals.ours" && diff "$work/locals.release" "${locals_case%.lua}.answers"; then
  echo "getlocal and setlocal over 200 compiled locals: as the release"
else
  echo "getlocal and setlocal over 200 compiled locals: not as the release (above)"
  exit 1
fi
