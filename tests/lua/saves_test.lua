-- Saved games from a script, in the save folder of the test's own
-- application-data folder: save, list, load and delete.

local emissions = require "emissions"

local game = emissions.new_history("demo", "Player", "Dr")
game:process(5)
emissions.save_history(game, "script.vrsav")
emissions.save_history(game, "second.vrsav")

local saves = emissions.list_saves()
assert(#saves == 2, #saves)
local names = {}
for _, save in ipairs(saves) do
  names[save.filename] = save
  assert(save.filename == save.meta_filename)
  assert(save.mission == "demo" and save.player == "Player" and save.honorific == "Dr")
  assert(save.year == tostring(game:g_year()), save.year)
  assert(type(save.time) == "number" and save.time_s:match("^%d%d:%d%d %d+%-%d%d%-%d%d$"), save.time_s)
end
assert(names["script.vrsav"] and names["second.vrsav"])

local loaded = emissions.load_history("script.vrsav")
assert(loaded:turn() == 2 and loaded:g_year() == game:g_year())
loaded:process(5)
game:process(5)
assert(loaded:g_cached_climate_ppmv() == game:g_cached_climate_ppmv())

-- A copy whose gzip trailer (the CRC-32 and the length of its text) is cut
-- off or wrong is refused; bytes after the trailer are not read.
local folder = os.getenv("XDG_DATA_HOME") .. "/vrdn/save/"
local file = assert(io.open(folder .. "script.vrsav", "rb"))
local bytes = file:read("*a")
file:close()
local function load_copy(copy)
  local out = assert(io.open(folder .. "copy.vrsav", "wb"))
  out:write(copy)
  out:close()
  return pcall(emissions.load_history, "copy.vrsav")
end
local function byte_changed(at)
  return bytes:sub(1, at - 1) .. string.char((bytes:byte(at) + 1) % 256) .. bytes:sub(at + 1)
end
for _, case in ipairs({
  {bytes:sub(1, -9), "the file ends within its compressed stream"},
  {byte_changed(#bytes - 7), "incorrect data check"},
  {byte_changed(#bytes - 3), "incorrect length check"},
}) do
  local ok, message = load_copy(case[1])
  assert(not ok and message == "exception while loading: saved game is damaged: " .. case[2], message)
end
local ok, copy = load_copy(bytes .. "more bytes")
assert(ok and copy:turn() == 2, tostring(copy))
emissions.delete_history("copy.vrsav")

emissions.delete_history("second.vrsav")
assert(#emissions.list_saves() == 1)
local ok, message = pcall(emissions.load_history, "second.vrsav")
assert(not ok and message:find("^bad file: .*/save/second%.vrsav$"), message)
ok, message = pcall(emissions.delete_history, "../settings.cfg")
assert(not ok and message == "save name is not a plain file name: ../settings.cfg", message)
-- Every save lists: new games refuse strings longer than a header holds.
ok, message = pcall(emissions.new_history, "demo", string.rep("B", 513), "Dr")
assert(not ok and message == "emissions.new_history: player name is longer than 512 bytes: 513 bytes", message)
print("saved games: ok")
