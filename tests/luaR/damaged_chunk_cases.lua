-- Damaged chunks made by hand, each beside the form the compiler makes:
-- the verifier refuses every instruction that would take the machine past
-- what it checked, and the debug library names no local outside its frame,
-- whatever the chunk's records say.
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

-- A function of a frame of 2 whose records name 250 locals living
-- throughout: a local past the frame has no name, and takes no value.
-- Each answer is the name that getlocal or setlocal gives.
local function check_locals(failed)
  local chunk = compiled("local probe = ... probe()")
  local records = {}
  for i = 1, 250 do records[i] = { name = chunk.main.locvars[1].name, startpc = 0, endpc = #chunk.main.code } end
  chunk.main.locvars = records
  assert(chunk.main.maxstacksize == 2, "a frame of 2")
  local answers = {}
  assert(loadstring(codec.write(chunk)))(function()
    answers = {
      { "the first local", debug.getlocal(2, 1), "probe" },
      { "the last slot of the frame", debug.getlocal(2, 2), "probe" },
      { "one past the frame", debug.getlocal(2, 3), nil },
      { "the 250th local", debug.getlocal(2, 250), nil },
      { "the 250th local set", debug.setlocal(2, 250, "past the frame"), nil },
    }
  end)
  for _, answer in ipairs(answers) do
    local what, name, expected = unpack(answer, 1, 3)
    if name ~= expected then failed[#failed + 1] = what .. " is named " .. tostring(name) end
  end
  return #answers
end

function cases()
  local failed = {}
  local checked = check_loads(failed) + check_locals(failed)
  assert(#failed == 0, table.concat(failed, "; "))
  return checked
end
