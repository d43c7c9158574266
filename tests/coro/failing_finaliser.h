#ifndef VRDN_TESTS_CORO_FAILING_FINALISER_H
#define VRDN_TESTS_CORO_FAILING_FINALISER_H

#include "support/support_files.h"

#include <string>

// Lua functions that make garbage whose finalisers fail when the collector
// runs them on one thread: a script's `__gc` raising while the engine works
// on a thread that is not running. A script begins with them.
inline std::string failing_finaliser_lua()
{
    return support_dofile("finalisable.lua") + R"lua(
-- Makes garbage whose finaliser is `finaliser` and leaves the collector
-- running those finalisers, one a step, and in debt, so that the next
-- allocation or collector check on any thread runs one. The garbage is made
-- while the collector waits, so that one cycle finds all of it.
function arm_finalisers(finaliser)
  local begun = false
  local function each()
    begun = true
    finaliser()
  end
  collectgarbage("collect")
  collectgarbage("stop")
  for _ = 1, 1000 do finalisable(each) end
  collectgarbage("restart")
  collectgarbage("setstepmul", 1)
  repeat local _ = {} until begun
  local _ = string.rep("x", 2 ^ 20)
end

-- Arms the finalisers for `thread` (nil: the scheduler's own state): the
-- first that runs on `thread` once armed fails.
function trap(thread)
  local armed, failed = false, false
  arm_finalisers(function()
    if armed and not failed and coroutine.running() == thread then
      failed = true
      error("finaliser failed")
    end
  end)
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
}

#endif
