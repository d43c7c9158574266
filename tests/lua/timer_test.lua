-- Idle timers as scripts see them in vrdn-script, which emits the frame
-- signal before every pass.
local timer = dulo.create_timer("0")
local description = dulo.describe(timer)
assert(description.handle == timer and description.name == "timer" and description.duration == 0)

-- An expired timer wakes every wait on it.
for _ = 1, 3 do
  local events = dulo.wait_on2(timer)
  assert(#events == 1 and events[1].handle == timer and events[1].signal == "finished")
end

-- Waiting on a short and a long timer wakes with the short one alone. The
-- long one runs far longer than any pause of a busy machine.
local long = dulo.create_timer(3600)
local short = dulo.create_timer()
local events = dulo.wait_on2(long, short)
assert(#events == 1 and events[1].handle == short, events[1].handle)
dulo.destroy(long)

-- A timer with time to run wakes its wait once it is due.
local soon = dulo.create_timer(0.05)
assert(dulo.wait_on2(soon)[1].signal == "finished")
