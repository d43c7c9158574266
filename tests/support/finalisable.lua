-- Support for test scripts whose results follow the collector: finalisers
-- counted or waited for, memory measured after a collection.

-- The heap sweep (support/heap_sweep.sh) runs such scripts over many heaps:
-- each script that loads this file holds VRDN_HEAP_PADDING bytes more in
-- the global heap_padding for as long as it runs, and writes how many into
-- the sweep's log, so that the sweep sees the padding reach every test it
-- runs. A weak table sees whether the collector has taken the padding:
-- finalisable() writes "collected" into the log if it has, so that the
-- sweep sees too that the padding stays in the heap.
local log_name = os.getenv("VRDN_HEAP_SWEEP_LOG")
local function log(...)
  if log_name then
    local file = assert(io.open(log_name, "a"))
    file:write(...)
    file:close()
  end
end
heap_padding = { string.rep("x", tonumber(os.getenv("VRDN_HEAP_PADDING")) or 0) }
log("padding ", #heap_padding[1], "\n")
local padding = setmetatable({ heap_padding }, { __mode = "v" })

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
  if log_name and not padding[1] then
    log("collected\n")
    log_name = nil
  end
  coroutine.wrap(make)(gc)
end
