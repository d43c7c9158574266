-- Script code that runs while the engine serves a task or hands it the
-- results of its wait (the finalisers put off during a system call, which
-- run as its serving returns) cannot resume a task the scheduler holds:
-- coroutine.resume answers false, and the task goes on as before. Under the
-- task's own hook that code runs whole.
dofile("../support/finalisable.lua")
local emissions = require "emissions"

local me = coroutine.running()
local resumed = {}

-- Puts off `count` finalisers `finaliser`: they fall due while an engine
-- function is under way (the handler of its error), so they wait for the
-- next engine function to return.
local function put_off(count, finaliser)
  local function handler()
    for _ = 1, count do
      finalisable(finaliser)
    end
    collectgarbage("collect")
    return "handled"
  end
  assert(select(2, xpcall(function() emissions.load_history(nil) end, handler)) == "handled")
end

-- A finaliser that tries to resume `thread` from a helper coroutine (the
-- thread is not the one running).
local function resumer(thread)
  return function()
    local helper = coroutine.wrap(function() return {coroutine.resume(thread)} end)
    resumed[#resumed + 1] = helper()
    assert(coroutine.status(thread) ~= "suspended", "a held task shows as suspended")
  end
end

-- Each finaliser ran and was refused.
local function all_refused(count, case)
  assert(#resumed == count, case .. ": " .. #resumed .. " of " .. count .. " finalisers ran")
  for _, result in ipairs(resumed) do
    assert(result[1] == false and result[2]:find("^cannot resume"), case .. ": " .. tostring(result[2]))
  end
  resumed = {}
end

-- (where the finalisers run, what the task does once they wait)
local cases = {
  {"the end of a guarded call", function() dulo.delay(0) end},
  {"a timer's results handed over", function()
    local timer = dulo.create_timer(0.01)
    assert(dulo.wait_on2(timer)[1].signal == "finished")
    dulo.destroy(timer)
  end},
  {"a task made in the call", function()
    local ran = 0
    local id = dulo.new_task(function() ran = ran + 1 end)
    dulo.wait(id)
    assert(ran == 1, "the new task ran " .. ran .. " times")
  end},
}

for _, case in ipairs(cases) do
  put_off(20, resumer(me))
  case[2]()
  collectgarbage("collect")
  all_refused(20, case[1])
end

-- Another task's parked thread is held as well.
local parked
local sleeper = dulo.new_task(function()
  parked = coroutine.running()
  dulo.delay(0.01)
  parked = "woken"
end)
dulo.yield()
assert(type(parked) == "thread")
local ok, message = coroutine.resume(parked)
assert(not ok and message == "cannot resume normal coroutine", tostring(message))
assert(coroutine.status(parked) == "normal")
put_off(5, resumer(parked))
dulo.wait(sleeper)
collectgarbage("collect")
all_refused(5, "another task's thread")
assert(parked == "woken")
print("ok: parked tasks cannot be resumed by scripts")

-- Under the task's own line hook, the 4,000 finalisers that run on its
-- thread as a call's serving returns run whole.
local begun, whole = 0, 0
put_off(4000, function()
  begun = begun + 1
  local t = {1, 2, 3}
  whole = whole + t[3] - 2
end)
local before = begun
debug.sethook(function() end, "l")
dulo.delay(0)
debug.sethook()
local served = begun - before
collectgarbage("collect")
assert(begun == 4000 and whole == begun, whole .. " of " .. begun .. " finalisers ran whole")
assert(served > 0, "no finaliser ran as the call was served")
print("ok: finalisers run whole under the task's hook")
