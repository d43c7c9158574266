#!/bin/sh
# Runs one fuzz target of a fuzz build for TIME seconds (see run-fuzz.sh):
# fuzz-target.sh BUILD NAME. New inputs collect in BUILD/fuzz-corpus/NAME and
# the input of a finding in BUILD/fuzz-findings/NAME; the whole output is in
# BUILD/fuzz-logs/NAME.log. A finding is a crash, a sanitizer report (leaks
# included), more than 10 s on one input or memory beyond libFuzzer's limit.
# Prints one line: the inputs run and per second, and the code edges covered
# at the end beside those covered after the starting inputs alone.
set -eu
build=$1
name=$2
source=$(cd "$(dirname "$0")/.." && pwd)

corpus=$build/fuzz-corpus/$name
findings=$build/fuzz-findings/$name
log=$build/fuzz-logs/$name.log
mkdir -p "$corpus" "$findings" "$build/fuzz-logs"

# The target's input folders that exist (kept inputs come with a finding).
inputs=""
for folder in $(grep "^$name " "$build/fuzz-targets.txt" | cut -d' ' -f2-); do
  [ -d "$folder" ] && inputs="$inputs $folder"
done
dict=$source/fuzz/$name/$name.dict
set -- -max_total_time="${TIME:?}" -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/"
[ -f "$dict" ] && set -- "$@" -dict="$dict"
# Further libFuzzer options of the target, one a line ('#' starts a comment).
options=$source/fuzz/$name/$name.options
# shellcheck disable=SC2046
[ -f "$options" ] && set -- "$@" $(grep -v '^#' "$options")

status=0
# shellcheck disable=SC2086
UBSAN_OPTIONS=print_stacktrace=1 "$build/bin/fuzz-$name" "$@" "$corpus" $inputs >"$log" 2>&1 || status=$?

if [ "$status" -ne 0 ]; then
  echo "fuzz $name: FAULT (exit $status), whole output in $log"
  grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5 || true
  input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
  echo "fuzz $name: input: ${input:-(none written)}"
  exit 1
fi
start=$(sed -n 's/.*INITED cov: \([0-9]*\) .*/\1/p' "$log" | head -1)
end=$(sed -n 's/.* cov: \([0-9]*\) .*/\1/p' "$log" | tail -1)
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
ratio=$(awk -v a="$end" -v b="$start" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }')
echo "fuzz $name: $runs inputs, $rate per second; edges covered $end, from the starting inputs alone $start (ratio $ratio)"
