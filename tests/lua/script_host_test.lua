-- The script host as scripts see it: globals, the dulo table, and tasks that
-- sleep, wait and start one another.
assert(package_version == "1.0.2")
assert(#package.loaders == 3)
for _, name in ipairs({"yield", "delay", "gettid", "new_task", "wait"}) do
  assert(type(dulo[name]) == "function", name)
end

-- The sleeper due first wakes first, whatever the order of the calls. The
-- other sleeps far longer than any pause of a busy machine: the first one
-- to wake ends that sleep.
local order = {}
local a = dulo.new_task(function() dulo.delay(3600) ; order[#order + 1] = "a" end)
local b = dulo.new_task(function() dulo.delay(0.05) ; order[#order + 1] = "b" ; dulo.interrupt(a, "woken") end)
assert(b == a + 1)
dulo.wait(a)
assert(table.concat(order, ",") == "b,a", table.concat(order, ","))
