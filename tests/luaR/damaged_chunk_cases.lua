-- Damaged chunks made by hand, each beside the form the compiler makes:
-- the verifier refuses every instruction that would take the machine past
-- what it checked, and the debug library names no local outside the slots
-- its frame owns (none past a call in progress), whatever the chunk's
-- records say.
--
-- cases() raises every case that answers otherwise, or returns how many it
-- checked.

local codec = test_dofile("luaR/chunk_codec.lua")
local op, abc = codec.op, codec.abc

-- The chunk of `source` as codec.read gives it.
local function compiled(source)
  return codec.read(string.dump(assert(loadstring(source, "=case"))))
end

-- The main function of `source` with `code` for its code (and no lines).
local function with_code(source, code, frame)
  local chunk = compiled(source)
  chunk.main.code, chunk.main.lineinfo = code, {}
  chunk.main.maxstacksize = frame or chunk.main.maxstacksize
  return codec.write(chunk)
end

local return_none = abc(op.RETURN, 0, 1, 0)

-- Each case: a chunk, and whether it loads.
local loads = {
  -- LOADBOOL skips the next instruction for any C but 0: as the compiler
  -- makes it, a skip over one instruction to another, and B and C of 0 or 1.
  { "LOADBOOL B and C of 0 or 1", true,
    with_code("local a, b", { abc(op.LOADBOOL, 1, 1, 1), abc(op.LOADBOOL, 1, 0, 0), return_none }) },
  { "LOADBOOL skipping the final RETURN", false,
    with_code("local a, b", { abc(op.LOADBOOL, 1, 1, 1), return_none }) },
  { "LOADBOOL of C 136 before the final RETURN", false,
    with_code("local a, b", { abc(op.LOADNIL, 0, 1, 0), abc(op.LOADBOOL, 1, 2, 136), return_none }) },
  { "LOADBOOL of C 2 over an instruction", false,
    with_code("local a, b", { abc(op.LOADBOOL, 1, 0, 2), abc(op.LOADBOOL, 1, 0, 0), return_none }) },
  { "LOADBOOL of B 2", false,
    with_code("local a, b", { abc(op.LOADBOOL, 1, 2, 0), return_none }) },
  -- A skip onto the batch number that follows a SETLIST whose C is 0: the
  -- machine would run that number as an instruction.
  { "SETLIST with its batch in a word of its own", true,
    with_code("local t, v", { abc(op.NEWTABLE, 0, 1, 0), abc(op.LOADBOOL, 1, 1, 0), abc(op.SETLIST, 0, 1, 0), 1,
                              return_none }) },
  { "LOADBOOL of C 1 onto a SETLIST's batch", false,
    with_code("local t, v", { abc(op.NEWTABLE, 0, 1, 0), abc(op.LOADBOOL, 1, 1, 1), abc(op.SETLIST, 0, 1, 0), 1,
                              return_none }) },
  { "LOADBOOL of C 2 onto a SETLIST's batch", false,
    with_code("local t, v", { abc(op.NEWTABLE, 0, 1, 0), abc(op.LOADBOOL, 1, 1, 2), abc(op.SETLIST, 0, 1, 0), 1,
                              return_none }) },
  -- TFORLOOP calls its generator with three values above its registers.
  { "a generic for as compiled", true, string.dump(assert(loadstring("for k in next, {} do end"))) },
}

-- The same loop in a frame one slot too small for that call, which still
-- holds the loop's own registers and its one variable.
do
  local chunk = compiled("for k in next, {} do end")
  chunk.main.maxstacksize = chunk.main.maxstacksize - 1
  loads[#loads + 1] = { "a generic for whose call passes the frame", false, codec.write(chunk) }
end

local function check_loads(failed)
  for _, case in ipairs(loads) do
    local name, expected, chunk = unpack(case)
    local loaded, message = loadstring(chunk)
    if (loaded ~= nil) ~= expected then
      failed[#failed + 1] = name .. (expected and " is refused: " .. tostring(message) or " loads")
    end
  end
  return #loads
end

-- The chunk of `source` whose records name `count` locals living
-- throughout its main function: `names`, then x.
local function with_records(source, names, count)
  local chunk = compiled(source)
  chunk.main.locvars = {}
  for i = 1, count or #names do
    chunk.main.locvars[i] = { name = codec.name(names[i] or "x"), startpc = 0, endpc = #chunk.main.code }
  end
  return codec.write(chunk)
end

local function loaded(chunk, globals)
  return setfenv(assert(loadstring(chunk)), globals)
end

-- How a probe is reached from inside a call that a chunk makes: each runs
-- the chunk and calls `probe(level)` there, `level` being the chunk's
-- level from the caller of the probe.
local reached = {
  -- A Lua function that the chunk calls, as `probe` or its argument.
  callee = function(chunk, probe)
    local function callee() probe(2) end
    loaded(chunk, { probe = callee })(callee)
  end,
  -- A call hook on a C function that the chunk calls.
  hook_on_c_callee = function(chunk, probe)
    debug.sethook(function()
      if debug.getinfo(2, "f").func == os.clock then probe(3) end
    end, "c")
    loaded(chunk, { probe = os.clock })()
    debug.sethook()
  end,
  -- The chunk's own return hook: its top lies at its results, below its
  -- locals, and the hook's values go above them.
  return_hook = function(chunk, probe)
    local f = loaded(chunk, { probe = function() end })
    debug.sethook(function()
      if debug.getinfo(2, "f").func == f then probe(2) end
    end, "r")
    f()
    debug.sethook()
  end,
  -- The comparator of table.sort, which the chunk calls as sort(T, CMP):
  -- the sort still has its table and its comparator.
  comparator = function(chunk, probe)
    local t = { 3, 1, 2 }
    loaded(chunk, { sort = table.sort, T = t, CMP = function(a, b) probe(3) return a < b end })()
    assert(table.concat(t, " ") == "1 2 3", "the sort lost its table")
  end,
}

-- Each case of locals: a chunk (damaged or as compiled), how its probe is
-- reached, and the name of each local the probe asks for (false: none). A
-- frame owns its slots below the function slot of a call in progress:
-- above lie the callee's function and arguments, and a write there would
-- fail the next walk of the stack, or the C function that trusts them.
local local_cases = {
  -- Records that name 250 locals over a frame of 2, whose last slot holds
  -- the function called.
  { "250 records over a frame of 2", with_records("local probe = ... probe()", { "probe" }, 250), "callee",
    { "probe", false, false, [250] = false } },
  { "a frame of 2 as compiled", string.dump(assert(loadstring("local probe = ... probe()"))), "callee",
    { "probe", false, false } },
  -- Records that name x and y over all of GETGLOBAL 0 "probe"; CALL 0 1 1;
  -- RETURN 0 1: while the call runs, x's slot holds its function.
  { "x and y over a call", with_records("probe()", { "x", "y" }), "callee", { false, false } },
  { "x and y over a call of a C function", with_records("probe()", { "x", "y" }), "hook_on_c_callee",
    { false, false } },
  { "x and y at the return", with_records("probe()", { "x", "y" }), "return_hook", { "x", "y" } },
  { "x and y as compiled", string.dump(assert(loadstring("local x, y probe()"))), "callee", { "x", "y", false } },
  { "x and y living at the return as compiled", string.dump(assert(loadstring("local x, y = 1, 2 return"))),
    "return_hook", { "x", "y" } },
  -- Records that name a, b and c over sort(T, CMP): while the sort runs,
  -- they hold its function, its table and its comparator.
  { "a, b and c over a sort", with_records("sort(T, CMP)", { "a", "b", "c" }), "comparator", { false, false, false } },
  { "a, b and c as compiled", string.dump(assert(loadstring("local a, b, c sort(T, CMP)"))), "comparator",
    { "a", "b", "c", false } },
}

-- Each answer that getlocal and setlocal give in the cases of locals: the
-- name of each local asked for, and the value that one named takes.
local function check_locals(failed)
  local checked = 0
  local function expect(what, answer, expected)
    checked = checked + 1
    if answer ~= expected then failed[#failed + 1] = what .. " answers " .. tostring(answer) end
  end
  for _, case in ipairs(local_cases) do
    local what, chunk, how, names = unpack(case)
    reached[how](chunk, function(level)
      level = level + 1
      for n, name in pairs(names) do
        local asked = what .. ": local " .. n
        expect(asked, debug.getlocal(level, n), name or nil)
        expect(asked .. " set", debug.setlocal(level, n, 42), name or nil)
        if name then expect(asked .. " read back", select(2, debug.getlocal(level, n)), 42) end
      end
      debug.traceback() -- a walk of the stack
    end)
  end
  return checked
end

function cases()
  local failed = {}
  local checked = check_loads(failed) + check_locals(failed)
  assert(#failed == 0, table.concat(failed, "; "))
  return checked
end
