-- The emissions module as the programs open it, with the package's demo data.

local emissions = require "emissions"
assert(require "emissions" == emissions, "requiring twice gives the same table")
assert(emissions.version == "demo-1", "the policies file set the version")
assert(emissions.cards[1].name == "Reforestation", "definition tables stay visible")
assert(emissions.dealers[3].pass == 500)

local game = emissions.new_history("demo", "Player", "Dr")
assert(type(game) == "userdata")
assert(getmetatable(game) == debug.getregistry()["emissions.history"])

-- Mission names stay inside the scripts folder; nothing else is opened.
for _, name in ipairs{ "../scripts/demo", "/etc/passwd", "demo\0", "" } do
  local ok, message = pcall(emissions.new_history, name, "Player", "Dr")
  assert(not ok and message:find("mission name outside the scripts folder", 1, true), message)
end
local ok, message = pcall(emissions.new_history, "absent", "Player", "Dr")
assert(not ok and message:find("cannot open", 1, true), message)

-- A script reaches the registry: an entry for the games' metatable that is
-- not a table is replaced, and a new game has its methods again.
debug.getregistry()["emissions.history"] = 1
local other = emissions.new_history("demo", "Player", "Dr")
assert(getmetatable(other) == debug.getregistry()["emissions.history"])
assert(other:max_turns() == game:max_turns())
