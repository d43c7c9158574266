-- A script changes what the registry (debug.getregistry) holds at its
-- light-userdata keys, where the release's debug library kept the table of
-- its hook functions, while a hook is set: each change under each kind of
-- hook, on the running thread and on a coroutine. The debug library keeps
-- its hooks where no script reaches, so each hook goes on running as it
-- was set and debug.gethook still gives it; nothing crashes.
--
-- replace_under_hooks() runs every case and returns how many ran.

local registry = debug.getregistry()

-- Each change, given a table found at a light-userdata key.
local changes = {
  number = function(key) registry[key] = 42 end,
  ["nil"] = function(key) registry[key] = nil end,
  text = function(key) registry[key] = "hooks" end,
  ["a function"] = function(key) registry[key] = print end,
  ["an empty table"] = function(key) registry[key] = {} end,
  ["a table of garbage at its keys"] = function(key, hooks)
    local garbage = {}
    for thread in pairs(hooks) do garbage[thread] = 42 end
    registry[key] = garbage
  end,
  ["the registry"] = function(key) registry[key] = registry end,
}

-- The kinds of hook: a mask and a count.
local kinds = { { "l" }, { "c" }, { "r" }, { "", 1 }, { "crl", 3 } }

-- Runs lines, calls and returns.
local function work()
  local x = 1
  x = tostring(x + 1)
  return x
end

-- Applies `change` to every table at a light-userdata key of the registry.
local function apply(change)
  local found = {}
  for key, value in pairs(registry) do
    if type(key) == "userdata" and type(value) == "table" then found[key] = value end
  end
  for key, value in pairs(found) do change(key, value) end
end

-- Sets a hook of `kind` on the thread that `where` makes, changes the
-- registry, runs work there and answers how often the hook ran after the
-- change and whether debug.gethook gave it.
local places = {
  ["the running thread"] = function(hook, kind, change)
    debug.sethook(hook.run, kind[1], kind[2])
    apply(change)
    hook.count = 0
    work()
    local kept = debug.gethook() == hook.run
    debug.sethook()
    return hook.count, kept
  end,
  ["a coroutine"] = function(hook, kind, change)
    local thread = coroutine.create(function() coroutine.yield() work() end)
    debug.sethook(thread, hook.run, kind[1], kind[2])
    assert(coroutine.resume(thread))
    apply(change)
    hook.count = 0
    assert(coroutine.resume(thread))
    return hook.count, debug.gethook(thread) == hook.run
  end,
}

function replace_under_hooks()
  local cases = 0
  for name, change in pairs(changes) do
    for _, kind in ipairs(kinds) do
      for place, run in pairs(places) do
        local hook = { count = 0 }
        hook.run = function() hook.count = hook.count + 1 end
        local count, kept = run(hook, kind, change)
        local case = ("%s at the hooks' key, a hook of '%s' %s on %s: "):format(name, kind[1], tostring(kind[2]), place)
        assert(count > 0, case .. "the hook ran no more")
        assert(kept, case .. "debug.gethook gave another hook")
        cases = cases + 1
      end
    end
  end
  return cases
end
