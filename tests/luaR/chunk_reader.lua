-- Precompiled chunks read through `load` with a reader function, as Lua
-- 5.1 calls it: the reader is called only when the loader needs at least one
-- more byte, so a chunk of C bytes given in pieces is read in as many calls
-- as it takes for the pieces to reach its C-th byte, and never once more (a
-- reader may fail past its chunk's end). The chunks: the project's own Lua
-- files and seeded generated ones, precompiled, each of their functions
-- alone, stripped of their debug information as `luac -s` writes them, and
-- with bytes past their end.
--
-- reader_calls(seed, sources) loads the chunks of the project's files and of
-- `sources` generated files in pieces of every kind; it returns how many
-- loads it made and how many times they called their readers.
-- stripped_names(seed, sources) loads stripped chunks while the collector
-- runs inside the reader; it returns how many it loaded.

local header = 12 -- bytes of a chunk's header
local project_files = {
  "share/vrdn/scripts/main.lua", "share/vrdn/scripts/policies.lua", "share/vrdn/scripts/demo.lua",
  "tests/luaR/damaged_chunks.lua", "tests/luaR/integer_sweep.lua", "tests/luaR/chunk_reader.lua",
  "tests/coro/debug_stress.lua", "tests/coro/finaliser_stress.lua",
}
local root = tests_dir .. "/.."

-- The layout of precompiled functions, as the header of `dump` gives it:
-- the functions of a chunk, each as its offsets in `dump`, its own
-- functions in `functions`.
local function layout(dump)
  assert(dump:byte(7) == 1, "a chunk of a little-endian machine")
  local sizes = { int = dump:byte(8), size_t = dump:byte(9), instruction = dump:byte(10), number = dump:byte(11) }
  local at = header + 1
  local function unsigned(size)
    local n = 0
    for i = at + size - 1, at, -1 do n = n * 256 + dump:byte(i) end
    at = at + size
    return n
  end
  local function skip(size) at = at + size end
  local function skip_string() skip(unsigned(sizes.size_t)) end
  local function skip_vector(size) skip(unsigned(sizes.int) * size) end
  local function read_function()
    local f = { start = at, functions = {} }
    skip_string()
    f.after_source = at
    skip(2 * sizes.int + 4) -- lines, upvalues, parameters, vararg, stack size
    skip_vector(sizes.instruction)
    for _ = 1, unsigned(sizes.int) do
      local kind = unsigned(1)
      if kind == 1 then skip(1) -- a boolean
      elseif kind == 3 then skip(sizes.number)
      elseif kind == 4 then skip_string() end
    end
    f.count_of_functions = at
    for i = 1, unsigned(sizes.int) do f.functions[i] = read_function() end
    skip_vector(sizes.int) -- lines
    for _ = 1, unsigned(sizes.int) do -- locals
      skip_string()
      skip(2 * sizes.int)
    end
    for _ = 1, unsigned(sizes.int) do skip_string() end -- upvalues
    f.finish = at
    return f
  end
  local main = read_function()
  assert(main.finish == #dump + 1, "a chunk read to its end")
  return main, sizes
end

local function little_endian(n, size)
  local bytes = {}
  for i = 1, size do
    bytes[i] = string.char(n % 256)
    n = math.floor(n / 256)
  end
  return table.concat(bytes)
end

-- The chunks that `dump` holds: each of its functions alone (every one but
-- the main function keeps no source name), each also stripped.
local function chunks_of(dump)
  local main, sizes = layout(dump)
  local chunks = {}
  local function stripped(f)
    local parts = { little_endian(0, sizes.size_t), dump:sub(f.after_source, f.count_of_functions - 1),
                    little_endian(#f.functions, sizes.int) }
    for _, g in ipairs(f.functions) do parts[#parts + 1] = stripped(g) end
    parts[#parts + 1] = little_endian(0, sizes.int):rep(3)
    return table.concat(parts)
  end
  local function add(f)
    chunks[#chunks + 1] = dump:sub(1, header) .. dump:sub(f.start, f.finish - 1)
    chunks[#chunks + 1] = dump:sub(1, header) .. stripped(f)
    for _, g in ipairs(f.functions) do add(g) end
  end
  add(main)
  return chunks
end

-- Whether the main function of `chunk` keeps no source name; the size of
-- a size_t.
local function nameless(chunk)
  local _, sizes = layout(chunk)
  return chunk:sub(header + 1, header + sizes.size_t) == little_endian(0, sizes.size_t), sizes.size_t
end

-- `chunk` as string.dump writes the function it loads: a main function
-- that keeps no source name is named "=?".
local function named(chunk)
  local no_name, size_t = nameless(chunk)
  if not no_name then return chunk end
  return chunk:sub(1, header) .. little_endian(3, size_t) .. "=?\0" .. chunk:sub(header + size_t + 1)
end

local function random_bytes(random, size)
  local bytes = {}
  for i = 1, size do bytes[i] = string.char(random(0, 255)) end
  return table.concat(bytes)
end

-- A Lua file of random functions: nested, with parameters, locals,
-- upvalues, constants of each kind (strings long and short), tables,
-- loops and calls.
local function generated(random)
  local out = {}
  local function emit(...) for i = 1, select("#", ...) do out[#out + 1] = select(i, ...) end end
  local function constant()
    local kind = random(6)
    if kind == 1 then return "nil"
    elseif kind == 2 then return random(2) == 1 and "true" or "false"
    elseif kind == 3 then return tostring(random(-1e6, 1e6) / random(1, 64))
    else
      return ("%q"):format(random_bytes(random, random(8) == 1 and random(100, 900) or random(0, 12)))
    end
  end
  local names = 0
  local function body(visible, depth)
    local locals = {}
    for _ = 1, random(0, 4) do
      names = names + 1
      local name = "v" .. names
      emit("local ", name, " = ", constant(), "\n")
      locals[#locals + 1] = name
      visible[#visible + 1] = name
    end
    for _ = 1, random(1, 5) do
      local kind = random(depth < 4 and 6 or 4)
      local some = #visible > 0 and visible[random(#visible)] or "global"
      if kind == 1 then
        emit(some, " = {", constant(), ", ", constant(), ", k = ", some, ", [", random(3), "] = ", constant(), "}\n")
      elseif kind == 2 then
        emit("if ", some, " then ", some, " = ", constant(), " else print(", some, ", ", constant(), ") end\n")
      elseif kind == 3 then
        emit("for i = 1, ", random(0, 9), " do ", some, " = tostring(i) .. ", constant(), " end\n")
      elseif kind == 4 then
        emit("select('#', ", some, ", ", constant(), ")\n")
      else
        names = names + 1
        emit("local function f", names, "(", random(2) == 1 and "a, b" or "...", ")\n")
        local inner = {}
        for i, name in ipairs(visible) do inner[i] = name end
        body(inner, depth + 1)
        emit("end\n")
      end
    end
    emit("return ", #locals > 0 and locals[random(#locals)] or constant(), "\n")
  end
  body({}, 1)
  return table.concat(out)
end

-- Every chunk of the project's files, then of `sources` generated files.
local function each_chunk(random, sources, use)
  local function each(source, name)
    for _, chunk in ipairs(chunks_of(string.dump(assert(loadstring(source, name))))) do use(chunk) end
  end
  for _, path in ipairs(project_files) do
    local file = assert(io.open(root .. "/" .. path, "rb"))
    each(file:read("*a"), "@" .. path)
    file:close()
  end
  for i = 1, sources do each(generated(random), "=generated " .. i) end
end

-- The sizes of the pieces in which a load reads `size` bytes: the whole at
-- once, pieces of 1 byte, of 7, of another size, or of random sizes.
local function piece_sizes(random, size)
  local fixed = ({ size, 1, 7, random(2, 64), false })[random(5)]
  local sizes, sum = {}, 0
  while sum < size do
    sizes[#sizes + 1] = fixed or random(1, 40)
    sum = sum + sizes[#sizes]
  end
  return sizes
end

-- A reader of `bytes` in pieces of `sizes`, which counts its calls. Past
-- the last piece it raises, or (a generator) has ended, or answers nil.
local endings = { "raises", "generator", "nil" }
local function reader(bytes, sizes, ending, before)
  local calls, at, i = 0, 1, 0
  local function next_piece()
    i = i + 1
    if before then before(at) end
    local piece = bytes:sub(at, at + sizes[i] - 1)
    at = at + sizes[i]
    return piece
  end
  local read
  if ending == "generator" then
    local generator = coroutine.wrap(function() while at <= #bytes do coroutine.yield(next_piece()) end end)
    read = function() calls = calls + 1 return generator() end
  else
    read = function()
      calls = calls + 1
      if at <= #bytes then return next_piece() end
      if ending == "raises" then error("called past the end", 0) end
    end
  end
  return read, function() return calls end
end

-- The calls that Lua 5.1 makes to read `size` bytes in pieces of `sizes`.
local function calls_for(size, sizes)
  local sum = 0
  for i, piece in ipairs(sizes) do
    sum = sum + piece
    if sum >= size then return i end
  end
end

function reader_calls(seed, sources)
  math.randomseed(seed)
  local random = math.random
  local loads, calls = 0, 0
  each_chunk(random, sources, function(chunk)
    local expected = named(chunk)
    for _, past in ipairs({ "", random_bytes(random, random(64)) }) do
      local bytes = chunk .. past
      local sizes = piece_sizes(random, #bytes)
      local ending = endings[random(#endings)]
      local read, count = reader(bytes, sizes, ending)
      local f, message = load(read, "=pieces")
      local case = ("a chunk of %d bytes, %d more past it, in %d pieces of %d..., the reader %s: "):format(
        #chunk, #past, #sizes, sizes[1], ending)
      assert(f, case .. tostring(message))
      assert(count() == calls_for(#chunk, sizes), case .. count() .. " calls")
      assert(string.dump(f) == expected, case .. "loaded otherwise")
      loads, calls = loads + 1, calls + count()
    end
  end)
  return loads, calls
end

function stripped_names(seed, sources)
  math.randomseed(seed)
  local random = math.random
  local loads = 0
  each_chunk(random, sources, function(chunk)
    local no_name, size_t = nameless(chunk)
    if not no_name then return end
    -- The collector runs to the end of a cycle as each piece of the source
    -- name's size is read, the pieces of 1 to 8 bytes.
    local pieces = {}
    for i = 1, #chunk do pieces[i] = random(8) end
    local read = reader(chunk, pieces, "nil", function(at)
      if at > header and at <= header + size_t then collectgarbage() end
    end)
    local f = assert(load(read, "=pieces"))
    collectgarbage()
    -- (made here, so that no constant of this file keeps the name alive)
    local name = "=" .. "?"
    assert(debug.getinfo(f, "S").source == name, "a stripped chunk is named " .. debug.getinfo(f, "S").source)
    assert(string.dump(f) == named(chunk), "a stripped chunk loaded otherwise")
    loads = loads + 1
  end)
  return loads
end
