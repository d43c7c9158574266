-- The script host as scripts see it: globals, the dulo table, and tasks that
-- sleep, wait and start one another.
assert(package_version == "1.0.2")
assert(#package.loaders == 3)
for _, name in ipairs({"yield", "delay", "gettid", "new_task", "wait"}) do
  assert(type(dulo[name]) == "function", name)
end

-- The sleeps end far enough apart that no pause of a busy machine between
-- two passes lets both come due at one tick.
local order = {}
local a = dulo.new_task(function() dulo.delay(1) ; order[#order + 1] = "a" end)
local b = dulo.new_task(function() dulo.delay(0.05) ; order[#order + 1] = "b" end)
assert(b == a + 1)
dulo.wait(a)
assert(table.concat(order, ",") == "b,a", table.concat(order, ","))
