-- A seeded mix of finalisers, helper coroutines and system calls for the
-- scheduler's stress test (finaliser_stress_test.cpp). Finalisers call the
-- engine, resurrect their objects, collect, fail on purpose and resume any
-- thread they find; so do the metamethods of a system call's argument, the
-- handlers of engine errors and helper coroutines, which also find dropped
-- proxies again through a weak table; tasks make system calls between. Every finaliser tells the engine which proxy it finalises
-- (engine.count); what else must hold is recorded in globals that the test
-- reads:
--   made, finalised  proxies with a finaliser made, and finaliser runs
--   for_close        proxies kept alive for the state's close to finalise
--   task_resumes     resumes of a task's thread tried by script code,
--   held_resumed     those that succeeded,
--   dead_refused     and those refused once the task had ended
--   odd              what went otherwise than promised, as text (at most 20)
-- Every error raised on purpose says "on purpose"; a task may fail with one
-- raised by its own code or by a finaliser that ran on its thread.

made, finalised, for_close = 0, 0, 0
task_resumes, held_resumed, dead_refused = 0, 0, 0
odd, odd_count = {}, 0
finished = false

local budget = 0 -- proxies made at most
local children_left = 0 -- tasks that tasks may still start
local depth, deepest = 0, 3 -- actions nested in actions, and their limit
local pool, pool_size = {}, 24 -- threads that script code here finds
local task_threads = setmetatable({}, {__mode = "k"}) -- their tasks' ids
local kept = {} -- proxies their finalisers resurrected, or found again
local sightings = setmetatable({}, {__mode = "k"}) -- some proxies, weakly
local left = {} -- proxies left for the state's close

local function note(text)
  odd_count = odd_count + 1
  if odd_count <= 20 then odd[odd_count] = text end
end

-- An entry {name, weight, action} of a list, chosen by weight.
local function pick(list)
  local total = 0
  for _, entry in ipairs(list) do total = total + entry[2] end
  local r = math.random(total)
  for _, entry in ipairs(list) do
    r = r - entry[2]
    if r <= 0 then return entry[3] end
  end
end

local anywhere, leaves -- the actions any script code here takes

-- Takes one action; nested deeper than `deepest`, one that runs no script
-- code of its own. An error goes on to the caller.
local function act()
  local list = depth < deepest and anywhere or leaves
  depth = depth + 1
  local ok, message = pcall(pick(list))
  depth = depth - 1
  if not ok then error(message, 0) end
end

local finalise

-- getmetatable can run finalisers (which make proxies of their own, or
-- fail); the id is taken after it, and nothing from there to the finaliser
-- in place takes a collector step (storing into a table takes none).
local function make_proxy()
  local proxy = newproxy(true)
  local meta = getmetatable(proxy)
  made = made + 1
  meta.id = made
  meta.__gc = finalise
  return proxy
end

-- Proxies dropped at once; a weak table keeps some as keys, where script
-- code finds them again, due for finalisation or not.
local function garbage(count)
  for _ = 1, count do
    if made >= budget then return end
    local proxy = make_proxy()
    if math.random(4) == 1 then sightings[proxy] = true end
  end
end

local finalising = false -- a finaliser is running
local failing = 500 -- one finaliser in so many fails

local function finaliser_body(proxy)
  if math.random(5) == 1 then kept[#kept + 1] = proxy end
  for _ = 1, math.random(0, 1) do act() end
  if math.random(failing) == 1 then error("on purpose: a finaliser fails") end
end

finalise = function(proxy)
  engine.count(getmetatable(proxy).id)
  finalised = finalised + 1
  if finalising then note("a finaliser ran inside another") end
  finalising = true
  local ok, message = pcall(finaliser_body, proxy)
  finalising = false
  if not ok then error(message, 0) end
end

local function enter_pool(thread)
  if #pool < pool_size then
    pool[#pool + 1] = thread
  else
    pool[math.random(pool_size)] = thread
  end
end

-- A coroutine that takes an action at each resume, a few times, then dies.
local function helper()
  return coroutine.create(function()
    for _ = 1, math.random(0, 4) do
      act()
      coroutine.yield()
    end
  end)
end

-- What a task's thread reads, and answers to a resume, while its task lives
-- and once it has ended.
local refusals = {
  [true] = {normal = "cannot resume normal coroutine", running = "cannot resume running coroutine"},
  [false] = {dead = "cannot resume dead coroutine"},
}

-- Resumes a thread of the pool or the running one; a task's thread refuses.
-- No task ends while script code runs, so whether it lives is read after.
local function resume_one()
  local thread = coroutine.running()
  if #pool > 0 and math.random(4) > 1 then thread = pool[math.random(#pool)] end
  if not thread then return end -- the scheduler's own thread
  local status = coroutine.status(thread)
  local ok, message = coroutine.resume(thread)
  local id = task_threads[thread]
  if not id then return end
  task_resumes = task_resumes + 1
  local live = engine.live(id)
  if ok then
    held_resumed = held_resumed + 1
  elseif refusals[live][status] ~= message then
    note((live and "a living" or "an ended") .. " task's thread is " .. status ..
         " and refused with: " .. tostring(message))
  elseif not live then
    dead_refused = dead_refused + 1
  end
end

local reading = setmetatable({}, {__index = function() act() end})

local function handler(message)
  garbage(2)
  act()
  return message
end

local paces = {50, 100, 200, 1000}

leaves = {
  {"finalisable garbage", 100, function() garbage(math.random(4)) end},
  {"an engine call that makes tables", 40, function() engine.tables(math.random(40)) end},
  {"a collector step", 30, function() collectgarbage("step", math.random(0, 4)) end},
  {"an engine error caught", 20, function() pcall(engine.fail) end},
  {"the resurrected forgotten", 5, function() kept = {} end},
  {"a dropped proxy found again", 10, function()
    local proxy = next(sightings)
    if proxy then
      sightings[proxy] = nil
      kept[#kept + 1] = proxy
    end
  end},
  {"the collector's pace changed", 3, function()
    collectgarbage("setpause", paces[math.random(#paces)])
    collectgarbage("setstepmul", paces[math.random(#paces)])
  end},
}
anywhere = {
  {"a full collection", 10, function() collectgarbage("collect") end},
  {"a thread resumed", 80, resume_one},
  {"a helper coroutine", 25, function() enter_pool(helper()) end},
  {"an engine call that reads a table", 25, function() engine.fields(reading, math.random(3)) end},
  {"an engine error handled", 20, function() xpcall(engine.fail, handler) end},
  {"an engine error", 1, function() engine.fail() end},
  {"an error", 1, function() error("on purpose: an error") end},
  {"a system call where none can yield", 10, function() pcall(dulo.yield) end},
}
for _, entry in ipairs(leaves) do anywhere[#anywhere + 1] = entry end

local reader_meta = {__index = function() act() return "read" end}

-- The system calls of a task; `self` holds its id, the handle it waits on
-- and the tasks it started.
local calls = {
  {"yield", 3, function() dulo.yield() end},
  {"no delay", 2, function() dulo.delay(0) end},
  {"a short delay", 2, function() dulo.delay(math.random() / 1000) end},
  {"gettid", 2, function(self)
    if dulo.gettid() ~= self.id then note("gettid answered another id") end
  end},
  {"new_task", 1, function(self)
    if children_left == 0 then return end
    children_left = children_left - 1
    self.children[#self.children + 1] = dulo.new_task(task)
  end},
  {"wait", 1, function(self)
    self.waited = self.waited + 1
    local child = self.children[self.waited]
    if child and engine.live(child) then dulo.wait(child) end
  end},
  {"a guarded call whose argument runs script code", 2, function()
    local name = dulo.reader(setmetatable({}, reader_meta))
    if name ~= "read" then note("the reader answered " .. tostring(name)) end
  end},
  {"wait_on2", 1, function(self)
    for _, event in ipairs(dulo.wait_on2(self.pulse)) do
      if event.handle ~= self.pulse or event.signal ~= "pulse" then note("wait_on2 woke with another event") end
    end
  end},
  {"a proxy kept across a call", 1, function()
    if made >= budget then return end
    local proxy = make_proxy()
    dulo.yield()
    return proxy
  end},
  {"an action", 10, act},
}

-- A task's body: some system calls and actions, chosen at random.
function task()
  local self = {id = dulo.gettid(), pulse = engine.pulse(), children = {}, waited = 0}
  local thread = coroutine.running()
  task_threads[thread] = self.id
  enter_pool(thread)
  for _ = 1, math.random(20, 60) do pick(calls)(self) end
end

function setup(seed, proxies, children)
  math.randomseed(seed)
  budget, children_left = proxies, children
end

-- Lets every finaliser due run: the threads and the resurrected dropped and
-- the state collected until a collection runs no finaliser (one that a
-- finaliser's own collection ended early leaves the rest waiting for the
-- next). Finalisers that make garbage are within the budget, which ends
-- here. The close's finalisers find threads to resume, and fail often.
local function wind_down()
  pool = {}
  while #left < 64 do left[#left + 1] = make_proxy() end
  for_close = #left
  local before
  repeat
    kept = {} -- what the last round's finalisers resurrected is garbage again
    before = finalised
    collectgarbage("collect")
  until finalised == before
  budget = made
  failing = 8
  pool = {coroutine.running(), helper(), helper()}
end

-- The last task; an error a finaliser raises into it is passed over.
function finish()
  for _ = 1, 1000 do
    if pcall(wind_down) then break end
  end
  finished = true
end
