-- Support for test scripts whose results follow the collector: finalisers
-- counted or waited for, memory measured after a collection.

-- The heap sweep (support/heap_sweep.sh) runs such scripts over many heaps:
-- each script that loads this file first holds VRDN_HEAP_PADDING bytes more,
-- and writes how many into the sweep's log, so that the sweep sees the
-- padding reach every test it runs.
heap_padding = string.rep("x", tonumber(os.getenv("VRDN_HEAP_PADDING")) or 0)
if os.getenv("VRDN_HEAP_SWEEP_LOG") then
  local log = assert(io.open(os.getenv("VRDN_HEAP_SWEEP_LOG"), "a"))
  log:write("padding ", #heap_padding, "\n")
  log:close()
end

local function make(gc)
  local proxy = newproxy(true)
  getmetatable(proxy).__gc = gc
end

-- Leaves a userdata whose finaliser is `gc` to the collector. It is made on
-- a coroutine of its own, which has ended when this returns:
-- - it stays in a local until its metatable has `__gc`: one that a
--   collection finds unreachable before then is taken for a userdata
--   without a finaliser, and freed without running it;
-- - no copy of it is left in a register of the caller's functions, which
--   Lua marks as long as they run, the registers they no longer use too.
function finalisable(gc)
  coroutine.wrap(make)(gc)
end
