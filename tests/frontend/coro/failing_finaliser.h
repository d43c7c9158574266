#ifndef VRDN_TESTS_FRONTEND_CORO_FAILING_FINALISER_H
#define VRDN_TESTS_FRONTEND_CORO_FAILING_FINALISER_H

// Lua functions that make garbage whose finalisers fail when the collector
// runs them on one thread: a script's `__gc` raising while the engine works
// on a thread that is not running.
constexpr const char* failing_finaliser_lua = R"lua(
-- Makes the garbage for `thread` (nil: the scheduler's own state) and leaves
-- the collector running its finalisers, one a step, and in debt, so that the
-- next allocation on any thread runs one. The garbage is made while the
-- collector waits, so that one cycle finds all of it. The first finaliser
-- that runs on `thread` once armed fails; the others only count.
function trap(thread)
  local armed, failed = false, false
  local finalised = 0
  local function finaliser()
    if armed and not failed and coroutine.running() == thread then
      failed = true
      error("finaliser failed")
    end
    finalised = finalised + 1
  end
  collectgarbage("collect")
  collectgarbage("stop")
  for _ = 1, 1000 do getmetatable(newproxy(true)).__gc = finaliser end
  collectgarbage("restart")
  collectgarbage("setstepmul", 1)
  repeat local _ = {} until finalised > 0
  local _ = string.rep("x", 2 ^ 20)
  armed = true
end

-- Starts a task that parks in `wait`, lets it park and sets the trap for its
-- thread; returns its id. The task sets `woke` if it ever wakes.
woke = false
function park_and_trap(wait)
  local thread
  local parked = dulo.new_task(function()
    thread = coroutine.running()
    wait()
    woke = true
  end)
  dulo.yield()
  trap(thread)
  return parked
end
)lua";

#endif
