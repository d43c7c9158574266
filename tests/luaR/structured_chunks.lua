-- A structured stress of the chunk verifier and of the machine that runs
-- what it loads: the dumps of the functions of chunk_runs.lua, changed one
-- instruction at a time into each opcode with its fields at the values
-- that matter for the function it is in, and one record of their debug
-- information at a time. Each chunk is loaded through loadstring, and one
-- that loads runs as chunk_runs.lua runs it. Nothing is drawn at random: a
-- fault it finds, it finds at every run, wherever the checkout lies.
--
-- instructions(which) and records(which) change the dump of the function
-- `which` (1 to 4) of chunk_runs.lua; each returns how many chunks it
-- tried, how many loaded and how many of those ran to their end.

local codec = test_dofile("luaR/chunk_codec.lua")
local runs = test_dofile("luaR/chunk_runs.lua")

-- The numbers of `list` from `low` to `high`, each once.
local function within(list, low, high)
  local kept, seen = {}, {}
  for _, n in ipairs(list) do
    if n >= low and n <= high and not seen[n] then kept[#kept + 1], seen[n] = n, true end
  end
  return kept
end

-- The values that matter for the fields of an instruction of `f`, by the
-- field's mode: registers about the frame's top, constants about their
-- count (as B or C name them, 256 up), counts of anything the function
-- holds and one either side, the ends of each field.
local function values(f)
  local frame, constants, functions, upvalues = f.maxstacksize, f.sizek, #f.p, f.nups
  local registers = { 0, 1, frame - 1, frame, frame + 1, 255, 256, 511 }
  local counts = { 2, constants - 1, constants, constants + 1, functions - 1, functions, functions + 1,
                   upvalues - 1, upvalues, upvalues + 1 }
  for _, r in ipairs(registers) do counts[#counts + 1] = r end
  local rk = { 256 + constants - 1, 256 + constants, 256 + constants + 1 }
  for _, r in ipairs(registers) do rk[#rk + 1] = r end
  return {
    A = within(registers, 0, 255),
    N = { 0, 1 },
    R = within(registers, 0, 511),
    K = within(rk, 0, 511),
    U = within(counts, 0, 511),
    Bx = within({ 0, 1, constants - 1, constants, constants + 1, functions - 1, functions, functions + 1,
                  255, 256, 511, 2 ^ 18 - 1 }, 0, 2 ^ 18 - 1),
    -- Where a field is added to A (the arguments, results and loop
    -- registers of calls, returns and loops): A just under the top with
    -- small counts.
    near_top = within({ frame - 6, frame - 5, frame - 4, frame - 3, frame - 2, frame - 1 }, 0, 255),
    small = { 0, 1, 2, 3, 4, 5, 6 },
  }
end

-- Calls `use(word)` for each instruction of opcode `op` that the stress
-- puts at `pc` of `f`, whose values that matter are `v`: the fields of the
-- instruction there; each field at each value that matters while the
-- others are 0; A near the top with each small count in a field of counts;
-- a jump to every instruction, to one before the first and one past the
-- last.
local function each_instruction(f, v, pc, op, use)
  local _, mode, b_mode, c_mode = unpack(codec.opcodes[op + 1])
  local word = f.code[pc + 1]
  use(word - word % 64 + op) -- the fields it had
  if mode == "iABC" then
    for _, a in ipairs(v.A) do use(codec.abc(op, a, 0, 0)) end
    for _, b in ipairs(v[b_mode]) do use(codec.abc(op, 0, b, 0)) end
    for _, c in ipairs(v[c_mode]) do use(codec.abc(op, 0, 0, c)) end
    for _, a in ipairs(v.near_top) do
      for _, n in ipairs(v.small) do
        if b_mode == "U" then use(codec.abc(op, a, n, 0)) end
        if c_mode == "U" then use(codec.abc(op, a, 0, n)) end
      end
    end
  elseif mode == "iABx" then
    for _, a in ipairs(v.A) do use(codec.abx(op, a, 0)) end
    for _, bx in ipairs(v.Bx) do use(codec.abx(op, 0, bx)) end
  else
    for _, a in ipairs(v.A) do use(codec.asbx(op, a, 0)) end
    for target = -1, #f.code do use(codec.asbx(op, 0, target - pc - 1)) end
  end
end

-- Loads the chunk `dump`, and runs it if it loads; counts both in `tally`.
local function try(dump, tally, locals)
  tally.tried = tally.tried + 1
  local loaded = loadstring(dump)
  if loaded then
    tally.loaded = tally.loaded + 1
    if runs.run(loaded, locals) then tally.ran = tally.ran + 1 end
  end
end

local function tally() return { tried = 0, loaded = 0, ran = 0 } end

function instructions(which)
  local dump = string.dump(assert(runs.functions[which], "no such function"))
  local counts = tally()
  for _, f in ipairs(codec.functions(codec.read(dump))) do
    local v = values(f)
    for pc = 1, #f.code do
      local at = f.code_at + 4 * (pc - 1)
      local before, after = dump:sub(1, at - 1), dump:sub(at + 4)
      for op = 0, #codec.opcodes - 1 do
        local seen = {}
        each_instruction(f, v, pc - 1, op, function(word)
          if seen[word] then return end
          seen[word] = true
          try(before .. codec.int_bytes(word) .. after, counts)
        end)
      end
    end
  end
  return counts.tried, counts.loaded, counts.ran
end

-- The values that matter for a position in the code of `f`: each end, one
-- past them, and the limits of a byte and of an int.
local function positions(f)
  local n = #f.code
  return within({ -1, 0, 1, n - 1, n, n + 1, 255, 256, 2 ^ 31 - 1, -2 ^ 31 }, -2 ^ 31, 2 ^ 31 - 1)
end

local name = codec.name("x")

-- Calls `use()` with each record of `f`'s debug information changed, then
-- puts it back: each local's first and last positions, each line, the
-- records that name locals all living throughout the function (as many as
-- they are, one more, as many as the frame holds and one more, and 255),
-- and none, all but one and one more of the names of its upvalues.
local function each_record(f, use)
  for _, record in ipairs(f.locvars) do
    for _, field in ipairs { "startpc", "endpc" } do
      local kept = record[field]
      for _, at in ipairs(positions(f)) do
        record[field] = at
        use()
      end
      record[field] = kept
    end
  end
  for i, line in ipairs(f.lineinfo) do
    for _, changed in ipairs { -1, 0, 2 ^ 31 - 1, -2 ^ 31 } do
      f.lineinfo[i] = changed
      use()
    end
    f.lineinfo[i] = line
  end
  local kept = f.locvars
  for _, count in ipairs { #kept, #kept + 1, f.maxstacksize, f.maxstacksize + 1, 255 } do
    f.locvars = {}
    for i = 1, count do f.locvars[i] = { name = kept[i] and kept[i].name or name, startpc = 0, endpc = #f.code } end
    use()
  end
  f.locvars = kept
  local names = f.upvalues
  for _, count in ipairs { 0, #names - 1, #names + 1 } do
    f.upvalues = {}
    for i = 1, count do f.upvalues[i] = names[i] or name end
    use()
  end
  f.upvalues = names
end

function records(which)
  local chunk, counts = codec.read(string.dump(assert(runs.functions[which], "no such function"))), tally()
  for _, f in ipairs(codec.functions(chunk)) do
    each_record(f, function() try(codec.write(chunk), counts, true) end)
  end
  return counts.tried, counts.loaded, counts.ran
end
