-- A seeded stress of the debug library (debug_library_test.cpp): thousands of
-- calls of its functions with arguments drawn at random from every kind they
-- meet: wrong types, levels and indices at and beyond the ends, Lua and C
-- functions, and threads of every state (a task parked in a system call, one
-- whose call has answered and waits for its next pass, an ended task, plain
-- coroutines suspended, dead by an error or fresh, the running thread and
-- the one that resumed it). Among them go the io library's files and
-- functions, their environments and metatable, which the io library's own
-- functions then use. A call may answer or fail with a Lua error; what
-- it may not do is crash, trip the runtime's checks, or change what a parked
-- task's thread holds for its resume, which the stress counts through
-- debug.getlocal after every call.
--
-- stress(seed, calls) runs as a task; it sets `made` to the calls made and
-- `odd` to the first thing that went otherwise than promised, if any.

made, odd = 0, nil

local random = math.random
local pcall, type, unpack = pcall, type, unpack

-- Values the calls may change as they please: nothing else reads them.
local up1, up2 = 1, "two"
local function with_upvalues(a, b) local c = a return up1, up2, c, b end
local function no_upvalues() end

local function hook() end

local ends = { 0, -1, 1, 2, 3, 2^31, -2^31, 2^31 - 1, 2^53, 1/0, -1/0, 0/0, 1e308 }

-- The threads a call may name, made afresh now and then; `parked` holds the
-- parked tasks' threads with the count of values each held once parked.
local threads, parked = {}, {}
local gates = {} -- what each parked task waits on, by its thread

-- The number of values in the frame of a parked task's call, as
-- debug.getlocal reads them: what the task is handed when it wakes.
local function held(thread)
  local n = 0
  while debug.getlocal(thread, 0, n + 1) do n = n + 1 end
  return n
end

-- A task parked in dulo.wait until its gate ends.
local function park()
  local open = false
  local gate = dulo.new_task(function() while not open do dulo.yield() end end)
  local thread
  dulo.new_task(function()
    thread = coroutine.running()
    local a, b = "local", {}
    dulo.wait(gate)
    return a, b
  end)
  dulo.yield()
  dulo.yield()
  parked[thread] = held(thread)
  gates[thread] = function() open = true end
  return thread
end

local function new_threads()
  for thread, open in pairs(gates) do open() end
  gates, parked = {}, {}
  dulo.yield()
  local ended
  dulo.new_task(function() ended = coroutine.running() end)
  dulo.yield()
  local suspended = coroutine.create(function(a) local b = a coroutine.yield(b) return b end)
  coroutine.resume(suspended, 1)
  local failed = coroutine.create(function() local a = {} error(a) end)
  coroutine.resume(failed)
  threads = {
    park(), park(), ended, suspended, failed,
    coroutine.create(with_upvalues), coroutine.running(),
  }
  -- A task whose call answered 40 values, handed over at its next pass.
  local answered
  dulo.new_task(function() answered = coroutine.running() dulo.answer(40) end)
  dulo.yield()
  threads[#threads + 1] = answered
end

local function any(list) return list[random(#list)] end

-- The io library's objects. Its default files are temporary ones, and the
-- standard output only gets new environments and metatables, so that no
-- call reads the terminal or writes there.
local io_functions = {
  io.close, io.input, io.lines, io.open, io.output, io.read, io.tmpfile, io.type, io.write,
}
local io_environment = debug.getfenv(io.write)
local standard_environment = debug.getfenv(io.stdout)
local file_metatable = getmetatable(io.stdout)
local library_metatable = debug.getregistry()._LOADLIB
local file_methods = {}
for _, name in ipairs({ "close", "flush", "lines", "read", "seek", "setvbuf", "write", "__gc", "__tostring" }) do
  file_methods[#file_methods + 1] = file_metatable[name]
end
local files = {} -- files and what is not one: used, closed, given as defaults

-- The io library as it was opened, with new files.
local function new_files()
  local registry = debug.getregistry()
  registry["FILE*"], registry._LOADLIB = file_metatable, library_metatable
  for _, f in ipairs(io_functions) do debug.setfenv(f, io_environment) end
  debug.setfenv(io.stdout, standard_environment)
  debug.setmetatable(io.stdout, file_metatable)
  io.input(io.tmpfile())
  io.output(io.tmpfile())
  local closed = io.tmpfile()
  closed:close()
  local forged = newproxy()
  debug.setmetatable(forged, file_metatable)
  files = { io.tmpfile(), closed, io.input(), io.output(), forged, newproxy(), true }
end

local functions = {
  with_upvalues, no_upvalues, print, coroutine.wrap(no_upvalues), dulo.yield, math.floor,
  io.write, file_metatable.__gc,
}

-- Values for the arguments that take any value; `sacrificial` yields only
-- values that a call may change (their metatable, environment, upvalues).
local function sacrificial()
  local kinds = {
    function() return {} end,
    function() return newproxy(true) end,
    function() return with_upvalues end,
    function() return coroutine.create(no_upvalues) end,
    function() return any(threads) end,
    function() return any(io_functions) end,
    function() return random(2) == 1 and io.stdout or any(files) end,
  }
  return any(kinds)()
end

local function value()
  local kinds = {
    function() return nil end,
    function() return any(ends) end,
    function() return "text" end,
    function() return true end,
    function() return {} end,
    function() return any(functions) end,
    function() return any(threads) end,
    function() return newproxy() end,
  }
  return any(kinds)()
end

local function level() return random(4) == 1 and value() or any(ends) end
local function index()
  local kind = random(6)
  if kind == 1 then return value() elseif kind == 2 then return any(ends) end
  return random(-2, 8)
end

local function options()
  local letters = { "S", "l", "n", "u", "f", "L", ">", "x", "\0" }
  local text = {}
  for i = 1, random(0, 5) do text[i] = any(letters) end
  return random(8) == 1 and value() or table.concat(text)
end

local me -- the stress's own thread

-- A call's arguments, led by a thread or not. Writes on the running thread,
-- or on the one that resumed it from inside the sandbox's coroutine, go only
-- to levels 0 to 2, the sandbox's own frames: the stress's must not change.
local function on_thread(args, writes)
  local thread = random(3) > 1 and any(threads) or nil
  local first = args[1]
  if writes and (thread == nil or thread == me) and type(first) == "number" and first > 2 and first < 2^31 then
    args[1] = random(0, 2)
  end
  if thread then table.insert(args, 1, thread) end
  return args
end

local function mask()
  return any({ "", "c", "r", "l", "crl", "x" }) .. any({ "", "c", "l" })
end

local calls = {
  { debug.getinfo, function() return on_thread({ random(2) == 1 and any(functions) or level(), options() }) end },
  { debug.getlocal, function() return on_thread({ level(), index() }) end },
  { debug.setlocal, function() return on_thread({ level(), index(), value() }, true) end },
  { debug.getupvalue, function() return { random(5) == 1 and value() or any(functions), index() } end },
  { debug.setupvalue, function() return { random(5) == 1 and value() or any(functions), index(), value() } end },
  -- Hooks go on every thread, the stress's own included, which then makes
  -- its guarded system calls under them.
  { debug.sethook, function()
      return { any(threads), any({ hook, false, 42 }) or nil, mask(), any(ends) }
    end },
  { debug.gethook, function() return on_thread({}) end },
  { debug.getfenv, function() return { value() } end },
  { debug.setfenv, function()
      local target = sacrificial()
      if target == me then target = no_upvalues end
      return { target, random(4) == 1 and value() or {} }
    end },
  { debug.getmetatable, function() return { value() } end },
  { debug.setmetatable, function()
      return { sacrificial(), any({ {}, false, 1, file_metatable, library_metatable }) or nil }
    end },
  { debug.getregistry, function() return {} end },
  { debug.traceback, function() return on_thread({ value(), level() }) end },
  -- What the io and package libraries keep in the registry.
  { function(key, v) debug.getregistry()[key] = v end, function()
      return {
        any({ "FILE*", "_LOADLIB", "LOADLIB: /nowhere/nowhere.so" }),
        any({ {}, 1, file_metatable, library_metatable }),
      }
    end },
  { package.loadlib, function() return { "/nowhere/nowhere.so", "f" } end },
  -- The io library's functions and the files' methods, on files and on what
  -- is not one.
  { io.write, function() return { any({ "x", 1, {} }) } end },
  { io.read, function() return { any({ "*l", "*a", "*n", 1 }) } end },
  { io.close, function() return { any(files) } end },
  { io.close, function() return {} end },
  { io.input, function() return { any(files) } end },
  { io.output, function() return { any(files) } end },
  { io.type, function() return { any(files) } end },
  { function(method, ...) return method(...) end, function()
      return { any(file_methods), any(files), any({ "x", "*l", "set", 1 }) }
    end },
  { function() for line in io.lines() do end end, function() return {} end },
  { collectgarbage, function() return { "step" } end },
}

-- Resumes `co`: a frame of the sandbox's own on the stress's thread.
local function resume_from(co, ...)
  local ok, message = coroutine.resume(co, ...)
  return ok, message
end

-- Calls `f` with `args` through frames of its own, on this thread or from a
-- coroutine that it resumes, so that levels 0 to 2 of either thread are the
-- sandbox's.
local function sandbox(f, args)
  local n = table.maxn(args)
  if random(4) == 1 then
    local co = coroutine.create(function(...)
      local ok, message = pcall(f, ...)
      return ok, message
    end)
    local ok, message = resume_from(co, unpack(args, 1, n))
    return ok, message
  end
  local ok, message = pcall(f, unpack(args, 1, n))
  return ok, message
end

function stress(seed, count)
  math.randomseed(seed)
  me = coroutine.running()
  new_threads()
  new_files()
  for i = 1, count do
    if i % 200 == 0 then
      new_threads()
      new_files()
    end
    local call = any(calls)
    sandbox(call[1], call[2]())
    made = i
    for thread, count in pairs(parked) do
      if held(thread) ~= count then
        odd = "call " .. i .. " changed a parked task's stack: " .. held(thread) .. " values, not " .. count
        return
      end
    end
  end
  for thread, open in pairs(gates) do open() end
end
