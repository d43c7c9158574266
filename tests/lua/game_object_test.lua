-- The game type from a script, on the demo game: turns, lookups, accessors,
-- slots and orders. The warning lines themselves are checked by the C++ tests.

local emissions = require "emissions"

local game = emissions.new_history("demo", "Player", "Dr")
local other = emissions.new_history("demo", "Player", "Dr")
local mt = getmetatable(game)
assert(mt == getmetatable(other) and mt.__index == mt)
assert(mt == debug.getregistry()["emissions.history"])
assert(game:recruit_cost() == 50 and game:max_turns() == 36 and game.max_turns("anything") == 36)
assert(game:turn() == 1)

local regions = game:g_regions()
assert(#regions > 1)
for i = 2, #regions do assert(regions[i - 1] < regions[i], "byte order") end
local region = regions[1]

-- Every accessor gives the same value with no turn and with turn 1.
assert(game:r_support(region) == game:r_support(1, region))
assert(game:g_score() == game:g_score(1))

local start_population = game:r_population(region)
local start_series = #game:g_historical_emissions()
game:process(0)
assert(game:turn() == 2)
game:process(1)
assert(game:turn() == 3)
assert(game:r_population(1, region) == start_population)
assert(#game:g_historical_emissions(1) == start_series)
assert(game:r_population("2", region) == game:r_population(2, region))
for _, turn in ipairs{ 4, 0, -1 } do
  local ok, message = pcall(game.r_population, game, turn, region)
  assert(not ok and message:sub(-#"vector::_M_range_check") == "vector::_M_range_check", message)
end

local ok, message = pcall(game.r_support, game, "Nowhere")
assert(not ok and message:find("Unknown region 'Nowhere'", 1, true), message)
local banned = game:r_is_banned(region)
assert(banned == 0 or banned == 1)
assert(type(game:r_banned(region)) == "boolean")

local anomaly, ppmv = game:g_climate_output()
assert(select("#", game:g_climate_output()) == 2)
assert(game:g_Tanomaly() == anomaly and game:g_co2_ppmv() == ppmv)

local positive = 0
for _, part in ipairs{ "agriculture", "commerce", "energy", "forestry", "industry", "transport" } do
  local value = game["r_" .. part .. "_emissions"](game, region)
  if value > 0 then positive = positive + value end
end
assert(game:r_corrected_emissions(region) == positive)
assert(game.r_threat() == 0)

-- Slots and orders.
game:recruit_agent(region, 2, "Bob")
local slots = game:slot_info(region)
assert(#slots == 6)
for i = 1, 6 do assert(type(slots[i].actions) == "table") end
assert(slots[2].future_agent == "Bob")
ok, message = pcall(game.play_policy, game, region, 1)
assert(not ok and message:find("bad argument", 1, true), message)
ok, message = pcall(game.process, game, -1)
assert(not ok and message:find("negative number of years", 1, true), message)
local finances = game:finances()
assert(finances.expenses_recruitment[region] == 50)
local preview = game:preview(1, region)
assert(preview.support and preview.gdppc and preview.emissions and preview.tech and preview.risk)
assert(game:turn() == 3)

-- A userdata that is not a game, given the game's metatable, is refused by
-- every method: one of the script's own, bare or with the metatable of the
-- engine's card maps (the maps themselves are where no script reaches).
local registry = debug.getregistry()
local forged = { newproxy(), newproxy() }
debug.setmetatable(forged[2], registry["emissions.card_container"])
for _, fake in ipairs(forged) do
  local own = debug.getmetatable(fake)
  debug.setmetatable(fake, getmetatable(game))
  for _, method in ipairs{ "turn", "g_year", "finances" } do
    ok, message = pcall(game[method], fake)
    assert(not ok and message:find("emissions.history expected, got userdata", 1, true), message)
  end
  debug.setmetatable(fake, own)
end
assert(game:turn() == 3)
