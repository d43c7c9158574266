-- Seeded rounds of reads whose file a finaliser closes at a random point:
-- every form of read (f:read and io.read with one to four formats of every
-- kind, f:read(), f:lines(), io.lines() over the default input, a popen
-- file's reads and lines), the collector at a random pause and step
-- multiplier, and a finaliser that closes the file after a random number of
-- collection cycles, so that the close falls before the read, between its
-- formats, inside a long line or a long count, as its last string is made,
-- or after it. Each read is checked against the same read of another handle
-- on the same bytes with the collector stopped: it answers that, or nil and
-- "file closed during read" (a lines loop: that error) with its file
-- closed, or refuses a file closed before it began. Nothing reads a closed
-- file (the sanitizer tree stops at a freed FILE).
--
-- rounds(seed, count) returns the rounds run and how many of them answered
-- in full with the file left open, answered in full with the file closed as
-- its last string was made, were cut short, and found the file closed
-- before the read.

local CUT = "file closed during read"
local random = math.random
local pack = function(...) return { n = select("#", ...), ... } end

-- The bytes read: short lines, numbers, empty lines and lines longer than
-- the buffer of the io library (8192 bytes), some past two of them.
local function write_content(path)
  local parts = {}
  for i = 1, 300 do
    local kind = i % 10
    if kind == 3 then parts[#parts + 1] = tostring(i * 1.5)
    elseif kind == 6 then parts[#parts + 1] = ""
    elseif i % 97 == 0 then parts[#parts + 1] = string.rep(string.char(97 + i % 26), 8000 + 53 * i)
    else parts[#parts + 1] = "line " .. i end
  end
  local f = assert(io.open(path, "wb"))
  f:write(table.concat(parts, "\n"), "\n")
  local size = f:seek("end")
  f:close()
  return size
end

local function random_format()
  local pick = random(9)
  if pick <= 3 then return "*l"
  elseif pick == 4 then return "*a"
  elseif pick == 5 then return "*n"
  elseif pick == 6 then return 0
  elseif pick <= 8 then return random(40)
  else return random(5000, 20000) end
end

-- The forms of read: each reads `file` with `formats` (those that take
-- formats) and returns what it read; a lines loop returns its lines, and
-- raises with those read so far in `partial`.
local partial
local forms = {
  { name = "f:read", formats = true, read = function(f, formats)
      return f:read(unpack(formats))
    end },
  { name = "f:read()", read = function(f) return f:read() end },
  { name = "io.read", formats = true, default = true, read = function(_, formats)
      return io.read(unpack(formats))
    end },
  { name = "f:lines", lines = true, read = function(f)
      partial = {}
      for line in f:lines() do partial[#partial + 1] = line end
      return partial
    end },
  { name = "io.lines()", lines = true, default = true, read = function()
      partial = {}
      for line in io.lines() do partial[#partial + 1] = line end
      return partial
    end },
}

-- The finaliser that closes `target` once `cycles` more collections have
-- run: each cycle collects one proxy and makes the next.
local target, cycles
local function arm()
  local proxy = newproxy(true)
  getmetatable(proxy).__gc = function()
    if target == nil then return end
    if cycles > 0 then
      cycles = cycles - 1
      arm()
    else
      local f = target
      target = nil
      f:close()
    end
  end
end

local function same(a, b)
  if a.n ~= b.n then return false end
  for i = 1, a.n do
    if a[i] ~= b[i] then return false end
  end
  return true
end

local function is_prefix(short, long)
  for i = 1, #short do
    if short[i] ~= long[i] then return false end
  end
  return #short <= #long
end

local function open_at(path, pipe, start, skip)
  local f
  if pipe then
    f = assert(io.popen("cat " .. path))
  else
    f = assert(io.open(path, "rb"))
    f:seek("set", start)
  end
  for _ = 1, skip do f:read("*l") end
  return f
end

function rounds(seed, count)
  math.randomseed(seed)
  local path = os.tmpname()
  local size = write_content(path)
  local whole, closed_last, cut, before = 0, 0, 0, 0
  local failure
  for round = 1, count do
    local form = forms[random(#forms)]
    local pipe = random(8) == 1
    local start, skip = pipe and 0 or random(0, size), random(0, 3)
    local formats = {}
    if form.formats then
      for i = 1, random(4) do formats[i] = random_format() end
    end
    local function read(f)
      if form.default then io.input(f) end
      return form.read(f, formats)
    end
    local function describe()
      local shown = {}
      for i, v in ipairs(formats) do shown[i] = tostring(v) end
      return ("round %d: %s%s at %d, skipping %d, formats {%s}"):format(
        round, form.name, pipe and " of a popen file" or "", start, skip, table.concat(shown, ", "))
    end

    -- the same read of another handle, the collector stopped
    collectgarbage("stop")
    local g = open_at(path, false, start, skip)
    local expected = form.lines and read(g) or pack(read(g))
    g:close()
    local f = open_at(path, pipe, start, skip)

    -- the read, while the collector runs and a finaliser closes the file
    target, cycles = f, random(2) == 1 and random(0, 2) or random(0, 12)
    arm()
    collectgarbage("setpause", ({ 0, 0, 0, 10, 50, 100 })[random(6)])
    collectgarbage("setstepmul", ({ 2, 50, 200, 1000, 1e6, 1e6 })[random(6)])
    collectgarbage("restart")
    local got = pack(pcall(read, f))
    collectgarbage("stop")
    target = nil
    local closed = io.type(f) == "closed file"

    if not got[1] then
      local message = tostring(got[2])
      if message:find("attempt to use a closed file", 1, true) or
         message:find("standard input file is closed", 1, true) or
         message:find("file is already closed", 1, true) and form.lines and is_prefix(partial, expected) then
        before = before + 1
      elseif message:find(CUT, 1, true) and form.lines and closed and is_prefix(partial, expected) then
        cut = cut + 1
      else
        failure = failure or describe() .. ": raised " .. message
      end
    elseif form.lines then
      if not same(pack(unpack(got[2])), pack(unpack(expected))) then
        failure = failure or describe() .. ": other lines"
      elseif closed then
        closed_last = closed_last + 1
      else
        whole = whole + 1
      end
    else
      local answer = pack(select(2, unpack(got, 1, got.n)))
      if same(answer, expected) then
        if closed then closed_last = closed_last + 1 else whole = whole + 1 end
      elseif answer.n == 2 and answer[1] == nil and answer[2] == CUT and closed then
        cut = cut + 1
      else
        failure = failure or describe() .. ": answered " .. tostring(answer[1]):sub(1, 40) ..
          ", " .. tostring(answer[2]):sub(1, 40) .. " (" .. answer.n .. " values)"
      end
    end
    if not closed then f:close() end
    io.input(io.stdin)
    collectgarbage("setpause", 200)
    collectgarbage("setstepmul", 200)
    collectgarbage("restart")
  end
  os.remove(path)
  if failure then error(failure, 0) end
  return count, whole, closed_last, cut, before
end
