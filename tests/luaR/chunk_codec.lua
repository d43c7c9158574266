-- A precompiled chunk as a table that a test can change, and back: read
-- what string.dump wrote (on this machine: little-endian, 4-byte ints and
-- instructions, 8-byte sizes and numbers) into its functions, and write
-- them out again byte for byte as the dump was.
--
-- A chunk reads as { header (its 12 bytes), main = its main function }, a
-- function as
--   { source (raw bytes), lines (linedefined and lastlinedefined, raw bytes),
--     nups, numparams, is_vararg, maxstacksize,
--     code = { instruction words },
--     code_at = where its first instruction lies in the dump read,
--     constants (raw bytes), sizek (how many),
--     p = { functions }, lineinfo = { lines },
--     locvars = { { name (raw bytes), startpc, endpc } },
--     upvalues = { names (raw bytes) } }
-- where a string's raw bytes are its 8-byte size, then its bytes. An
-- instruction is a word of opcode, A, B and C (or Bx) as the machine splits
-- it: abc, abx and asbx make one.

local codec = {}

local header_size = 12

-- The 4 bytes at `at` of `bytes` as an unsigned number.
local function word_at(bytes, at)
  local b1, b2, b3, b4 = bytes:byte(at, at + 3)
  return b1 + b2 * 256 + b3 * 65536 + b4 * 16777216
end

-- The 4 bytes of an int or an instruction as a dump holds them.
function codec.int_bytes(n)
  n = n % 2 ^ 32
  local bytes = {}
  for i = 1, 4 do
    bytes[i] = n % 256
    n = (n - bytes[i]) / 256
  end
  return string.char(unpack(bytes))
end

-- A reader of `bytes` from `at` on.
local function reader(bytes, at)
  local r = {}
  function r.take(count)
    local part = bytes:sub(at, at + count - 1)
    assert(#part == count, "the dump ends early")
    at = at + count
    return part
  end
  function r.word() return word_at(r.take(4), 1) end
  function r.int()
    local n = r.word()
    return n >= 2 ^ 31 and n - 2 ^ 32 or n
  end
  function r.byte() return r.take(1):byte() end
  -- A string's raw bytes: its 8-byte size, then its bytes.
  function r.string()
    local size = r.take(8)
    return size .. r.take(word_at(size, 1) + word_at(size, 5) * 2 ^ 32)
  end
  function r.at() return at end
  return r
end

local read_function

-- Counted items, each read by `item`.
local function read_list(r, item)
  local list = {}
  for i = 1, r.int() do list[i] = item(r) end
  return list
end

local function read_constant(r)
  local kind = r.take(1)
  local sizes = { [0] = 0, 1, nil, 8 }
  if kind:byte() == 4 then return kind .. r.string() end
  return kind .. r.take(assert(sizes[kind:byte()], "unknown constant"))
end

function read_function(r)
  local f = { source = r.string(), lines = r.take(8) }
  f.nups, f.numparams, f.is_vararg, f.maxstacksize = r.byte(), r.byte(), r.byte(), r.byte()
  f.code_at = r.at() + 4
  f.code = read_list(r, r.word)
  local constants = read_list(r, read_constant)
  f.constants, f.sizek = table.concat(constants), #constants
  f.p = read_list(r, read_function)
  f.lineinfo = read_list(r, r.int)
  f.locvars = read_list(r, function() return { name = r.string(), startpc = r.int(), endpc = r.int() } end)
  f.upvalues = read_list(r, r.string)
  return f
end

-- The header and main function of a dump.
function codec.read(dump)
  local r = reader(dump, header_size + 1)
  local main = read_function(r)
  assert(r.at() == #dump + 1, "bytes after the main function")
  return { header = dump:sub(1, header_size), main = main }
end

local function write_ints(out, list)
  out[#out + 1] = codec.int_bytes(#list)
  for _, n in ipairs(list) do out[#out + 1] = codec.int_bytes(n) end
end

local function write_function(out, f)
  out[#out + 1] = f.source .. f.lines .. string.char(f.nups, f.numparams, f.is_vararg, f.maxstacksize)
  write_ints(out, f.code)
  out[#out + 1] = codec.int_bytes(f.sizek) .. f.constants
  out[#out + 1] = codec.int_bytes(#f.p)
  for _, p in ipairs(f.p) do write_function(out, p) end
  write_ints(out, f.lineinfo)
  out[#out + 1] = codec.int_bytes(#f.locvars)
  for _, v in ipairs(f.locvars) do out[#out + 1] = v.name .. codec.int_bytes(v.startpc) .. codec.int_bytes(v.endpc) end
  out[#out + 1] = codec.int_bytes(#f.upvalues) .. table.concat(f.upvalues)
end

function codec.write(chunk)
  local out = { chunk.header }
  write_function(out, chunk.main)
  return table.concat(out)
end

-- Every function of a chunk, the main one first, each once.
function codec.functions(chunk)
  local all = {}
  local function add(f)
    all[#all + 1] = f
    for _, p in ipairs(f.p) do add(p) end
  end
  add(chunk.main)
  return all
end

-- `dump` as `luac -s` writes the same function: no source names, lines,
-- locals or upvalue names.
function codec.stripped(dump)
  local chunk = codec.read(dump)
  for _, f in ipairs(codec.functions(chunk)) do
    f.source, f.lineinfo, f.locvars, f.upvalues = ("\0"):rep(8), {}, {}, {}
  end
  return codec.write(chunk)
end

-- The opcodes by name, in the machine's order, and the modes of their
-- fields ("iABC", "iABx" or "iAsBx"; B and C: "N" unused, "U" a count or
-- flag, "R" a register, "K" a register or a constant).
codec.opcodes = {
  { "MOVE", "iABC", "R", "N" }, { "LOADK", "iABx", "K" }, { "LOADBOOL", "iABC", "U", "U" },
  { "LOADNIL", "iABC", "R", "N" }, { "GETUPVAL", "iABC", "U", "N" }, { "GETGLOBAL", "iABx", "K" },
  { "GETTABLE", "iABC", "R", "K" }, { "SETGLOBAL", "iABx", "K" }, { "SETUPVAL", "iABC", "U", "N" },
  { "SETTABLE", "iABC", "K", "K" }, { "NEWTABLE", "iABC", "U", "U" }, { "SELF", "iABC", "R", "K" },
  { "ADD", "iABC", "K", "K" }, { "SUB", "iABC", "K", "K" }, { "MUL", "iABC", "K", "K" },
  { "DIV", "iABC", "K", "K" }, { "MOD", "iABC", "K", "K" }, { "POW", "iABC", "K", "K" },
  { "UNM", "iABC", "R", "N" }, { "NOT", "iABC", "R", "N" }, { "LEN", "iABC", "R", "N" },
  { "CONCAT", "iABC", "R", "R" }, { "JMP", "iAsBx", "R" }, { "EQ", "iABC", "K", "K" },
  { "LT", "iABC", "K", "K" }, { "LE", "iABC", "K", "K" }, { "TEST", "iABC", "R", "U" },
  { "TESTSET", "iABC", "R", "U" }, { "CALL", "iABC", "U", "U" }, { "TAILCALL", "iABC", "U", "U" },
  { "RETURN", "iABC", "U", "N" }, { "FORLOOP", "iAsBx", "R" }, { "FORPREP", "iAsBx", "R" },
  { "TFORLOOP", "iABC", "N", "U" }, { "SETLIST", "iABC", "U", "U" }, { "CLOSE", "iABC", "N", "N" },
  { "CLOSURE", "iABx", "U" }, { "VARARG", "iABC", "U", "N" },
}
codec.op = {}
for number, op in ipairs(codec.opcodes) do codec.op[op[1]] = number - 1 end

local max_sbx = 131071

-- An instruction: abc(op, a, b, c), abx(op, a, bx), asbx(op, a, sbx).
-- A name (of a local, an upvalue) as a dump holds it: its size with the
-- zero that ends it, in 8 bytes, then its bytes and that zero.
function codec.name(text)
  return codec.int_bytes(#text + 1) .. ("\0"):rep(4) .. text .. "\0"
end

function codec.abc(op, a, b, c) return op + a * 64 + c * 16384 + b * 8388608 end
function codec.abx(op, a, bx) return op + a * 64 + bx * 16384 end
function codec.asbx(op, a, sbx) return codec.abx(op, a, sbx + max_sbx) end

return codec
