#!/bin/sh
# heap_sweep_check.sh VRDN_SCRIPT LUA_FILES: checks the heap sweep
# (heap_sweep.sh) itself over a fixture of scripts, each run both as a Lua
# test through VRDN_SCRIPT and as a test of the program LUA_FILES
# (lua_files.cpp), with a list of its own:
# - it draws one padding from each seventh of 0 to 8 KiB;
# - over two paddings, it names at each, of the program's tests and of the
#   Lua tests, each that fails, that loads no padding, that reports another
#   padding, that lets its padding be collected, and that a line sweeps but
#   that does not exist or does not run; it names neither a test that keeps the rules nor
#   one that a skip line matches before a sweep line does.
# Prints each case that answers otherwise; exits 1 if any does.
set -u
script=$(realpath "$1") program=$(realpath "$2")
support=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d "${TMPDIR:-/tmp}/vrdn-sweep-check-XXXXXX") || exit 2
trap 'rm -rf "$root"' EXIT
trap 'exit 130' INT TERM
unset VRDN_HEAP_PADDINGS
failed=0

# Prints the case $1 and what the sweep answered, and fails the check.
wrong() {
  printf '%s; the sweep said:\n%s\n' "$1" "$said"
  failed=1
}

mkdir -p "$root/support" "$root/lua" && cp "$support/finalisable.lua" "$root/support/" || exit 2

# The paddings drawn.
: >"$root/support/heap_sweep.list"
said=$(sh "$support/heap_sweep.sh" "$root/support/heap_sweep.list" 7 8192 -)
echo "$said" | awk '
  $1 == "heap" {
    drawn = NF == 9
    for (f = 3; f <= NF; f++) if ($f < int((f - 3) * 8192 / 7) || $f * 7 >= (f - 2) * 8192) drawn = 0
  }
  END { exit !drawn }' || wrong "7 paddings of 0 to 8 KiB, one from each seventh"

# The fixture.
cd "$root/lua" || exit 2
cat >kept_test.lua <<'EOF'
dofile("../support/finalisable.lua")
finalisable(function() end)
collectgarbage()
finalisable(function() end)
EOF
echo 'collectgarbage()' >unpadded_test.lua
cat >forged_test.lua <<'EOF'
dofile("../support/finalisable.lua")
local log = assert(io.open(os.getenv("VRDN_HEAP_SWEEP_LOG"), "a"))
log:write("padding ", tonumber(os.getenv("VRDN_HEAP_PADDING")) + 1, "\n")
log:close()
EOF
cat >dropped_test.lua <<'EOF'
dofile("../support/finalisable.lua")
heap_padding = nil
collectgarbage()
finalisable(function() end)
EOF
printf '%s\n' 'dofile("../support/finalisable.lua")' 'error("fails")' >failing_test.lua
printf '%s\n' 'dofile("../support/finalisable.lua")' 'error("swept although a skip line matched it first")' >skipped_test.lua
# The program's tests run in the order of their names: the last but one
# ends the program as a pass would, and the last never runs.
printf '%s\n' 'dofile("../support/finalisable.lua")' 'os.exit(0)' >x_ends_the_program_test.lua
cp kept_test.lua y_never_runs_test.lua
files=$(basename "$program")
cat >"$root/support/heap_sweep.list" <<EOF
skip  $files Files/LuaFile.Runs/skipped_test matched before the sweep line
sweep $files Files/LuaFile.Runs/*
sweep $files Files/LuaFile.Runs/absent_test
sweep lua lua.kept_test
sweep lua lua.unpadded_test
sweep lua lua.dropped_test
sweep lua lua.failing_test
sweep lua lua.absent_test
skip  lua lua.*_test the rest
EOF
said=$(sh "$support/heap_sweep.sh" "$root/support/heap_sweep.list" 2 8192 "$script" "$program" 2>&1)
[ $? -eq 1 ] || wrong "the sweep of the fixture exits 1"
paddings=$(echo "$said" | sed -n 's/^heap paddings: //p')
[ "$(echo $paddings | wc -w)" -eq 2 ] || wrong "two paddings"
for padding in $paddings; do
  named=$(echo "$said" | awk -v padding="$padding" '
    /^padding / { at = ($2 == padding ":") }
    at && /^  (Files\/|lua[.])/ { sub(/^  /, ""); print }' | sort)
  expected="Files/LuaFile.Runs/absent_test (no such test ran)
Files/LuaFile.Runs/dropped_test (its padding was collected)
Files/LuaFile.Runs/failing_test
Files/LuaFile.Runs/forged_test (padded by $((padding + 1)))
Files/LuaFile.Runs/unpadded_test (the padding did not reach it)
Files/LuaFile.Runs/y_never_runs_test (no such test ran)
lua.absent_test (no such test ran)
lua.dropped_test (its padding was collected)
lua.failing_test
lua.unpadded_test (the padding did not reach it)"
  [ "$named" = "$expected" ] || wrong "at padding $padding, the tests named are
$named
instead of
$expected"
done
exit $failed
