-- The io library where a finaliser closes a file being read, and reads of
-- no bytes.
dofile("../support/finalisable.lua")
local names = {}
local function temporary(lines)
  names[#names + 1] = os.tmpname()
  local f = assert(io.open(names[#names], "w"))
  for i = 1, lines do f:write("line ", i, "\n") end
  f:close()
  return names[#names]
end

-- A finaliser that closes `f` as the next collection cycle ends, which the
-- first string that the read makes runs: that line is read whole, and the
-- read stops there and answers nil and a message, for a file and for a
-- pipe (the release went on reading the freed FILE).
local function pack(...) return { n = select("#", ...), ... } end
local function read_closed_by_finaliser(f)
  collectgarbage("setpause", 0); collectgarbage("setstepmul", 1e6); collectgarbage("stop")
  finalisable(function() f:close() end)
  collectgarbage("restart")
  local answer = pack(pcall(f.read, f, "*l", "*l", "*l"))
  collectgarbage("setpause", 200); collectgarbage("setstepmul", 200)
  assert(io.type(f) == "closed file")
  return answer
end
local name = temporary(100)
for _, open in ipairs{
  function() return io.open(name) end,
  function() return io.popen("cat " .. name) end,
} do
  local answer = read_closed_by_finaliser(assert(open()))
  assert(answer[1] == true and answer[2] == nil and answer[3] == "file closed during read" and answer.n == 3,
         tostring(answer[2]) .. ", " .. tostring(answer[3]))
end

-- A read of no bytes tests for the end of the file and makes "" from no
-- source (the sanitizer tree stopped where a NULL reached memcpy).
local f = io.tmpfile()
f:write("abc")
f:seek("set", 0)
local empty, all, eof = f:read(0, "*a", 0)
assert(empty == "" and all == "abc" and eof == nil)
f:close()

for _, n in ipairs(names) do os.remove(n) end
