-- Waiting on handles as scripts see it: the calls are in dulo, and a task
-- parked in "wait_on2" without handles wakes only when interrupted.
for _, name in ipairs({"wait_on2", "describe", "query", "destroy", "interrupt"}) do
  assert(type(dulo[name]) == "function", name)
end

local me = dulo.gettid()
dulo.new_task(function() dulo.interrupt(me, "wake up") end)
local results = dulo.wait_on2()
assert(#results == 1, #results)
assert(results[1].handle == nil and results[1].signal == "wake up", results[1].signal)

dulo.destroy(12345) -- a handle that names nothing is ignored
