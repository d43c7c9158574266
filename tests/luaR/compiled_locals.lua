-- getlocal and setlocal over a compiled function of 200 locals, asked from
-- a Lua function that it calls, from the comparator of a table.sort that
-- it calls, and from its call and line hooks: the runtime names exactly
-- what the release names, locals and temporaries, and setlocal writes
-- each one that it names.
--
-- check() compares the answers with those recorded from the release in
-- compiled_locals.answers, raises at the first that differs, and returns
-- how many it compared. Run as a file with the argument "print", it
-- prints its answers: the answers file is what the release prints
-- (`WORK/release/run_chunk tests/luaR/compiled_locals.lua print`, WORK
-- being the folder where bench/runtime/against_release.sh builds the
-- release), and that script compares the two runtimes live.
--
-- A return hook is left out: there the release pushed the hook's own
-- values over the locals above the results, and answered those
-- (damaged_chunk_cases.lua checks what the runtime answers there).

-- The function: a1 and a2 its parameters, a3 to a195 locals each holding
-- its number, one statement a line, and calls of `probe` and of `sort`
-- between them, with arguments, into a local of their own (the 196th) and
-- in a numeric loop (whose control and variable make 200 locals, as many
-- as a function may have living at once).
local count = 195

local function source()
  local lines = { "local probe, sort = ...", "return function(a1, a2)" }
  local function add(line) lines[#lines + 1] = line end
  for i = 3, count do
    add(("local a%d = %d"):format(i, i))
    if i % 50 == 0 or i == 3 or i == count - 1 then add(('probe("after a%d")'):format(i)) end
  end
  add('probe("with arguments", 1, a1, a2)')
  add('local last = probe("into a local")')
  add('sort({ 2, 1 }, function(x, y) probe("in a comparator", 3) return x < y end)')
  add('for i = 1, 2 do probe("in a loop") end')
  add("end")
  return table.concat(lines, "\n")
end

-- A line for each place asked, and whether the probes ask.
local asked, probing = {}, true

-- The names that getlocal gives at `level` (from the caller) as one line:
-- each local aN that holds N, in runs ("a1..a195"), each other local with
-- the type of its value, and each temporary (whose value is whatever the
-- slot last held, or nil if the collector cleared it), the same in a row
-- counted ("(*temporary) x8"); then whether setlocal names each as getlocal
-- does and writes it.
local function describe(where, level)
  level = level + 1
  local parts, first, last, times = {}, nil, nil, 0
  local function close()
    if first then parts[#parts + 1] = first == last and "a" .. first or ("a%d..a%d"):format(first, last) end
    if times > 1 then parts[#parts] = parts[#parts] .. " x" .. times end
    first, times = nil, 0
  end
  local n, previous = 1, nil
  while true do
    local name, value = debug.getlocal(level, n)
    if not name then break end
    local number = tonumber(name:match("^a(%d+)$"))
    local text = name == "(*temporary)" and name or name .. ":" .. type(value)
    if number and value == number then
      if not (first and last == number - 1) then
        close()
        first = number
      end
      last, previous = number, nil
    elseif text == previous then
      times = times + 1
    else
      close()
      parts[#parts + 1], previous, times = text, text, 1
    end
    n = n + 1
  end
  close()
  local written = "written"
  for i = 1, n - 1 do
    local name, value = debug.getlocal(level, i)
    local set = debug.setlocal(level, i, "new")
    if set ~= name or select(2, debug.getlocal(level, i)) ~= "new" then written = "not written at " .. i end
    debug.setlocal(level, i, value)
  end
  asked[#asked + 1] = where .. ": " .. table.concat(parts, " ") .. "; " .. written
end

-- probe(where, depth): describes the function `depth` levels up from its
-- caller (1: the caller).
local function probe(where, depth)
  if probing then describe(where, (depth or 1) + 1) end
end

-- Runs the function with its probes, then with its call and line hooks
-- (at every 25th line), and answers the lines asked.
function answers()
  asked, probing = {}, true
  local f = assert(loadstring(source(), "=locals"))(probe, table.sort)
  f(1, 2)
  probing = false
  debug.sethook(function(event, line)
    if debug.getinfo(2, "f").func == f and (event == "call" or line % 25 == 0) then
      describe(event .. (line and " " .. line or ""), 2)
    end
  end, "cl")
  f(1, 2)
  debug.sethook()
  return table.concat(asked, "\n") .. "\n"
end

function check()
  local file = assert(io.open(tests_dir .. "/luaR/compiled_locals.answers", "rb"))
  local recorded = file:read("*a")
  file:close()
  local ours, i = answers(), 0
  local next_recorded = recorded:gmatch("([^\n]*)\n")
  for line in ours:gmatch("([^\n]*)\n") do
    i = i + 1
    local expected = next_recorded()
    assert(line == expected, ("line %d answers %q, the release %q"):format(i, line, tostring(expected)))
  end
  assert(next_recorded() == nil, "the release answers more lines than " .. i)
  return i
end

if ... == "print" then io.write(answers()) end
