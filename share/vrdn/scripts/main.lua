-- The first task of the game. For now it reports what the engine offers it
-- (the rendering configuration and the settings), plays a few turns of the
-- demo mission printing a line per turn (the first earns an achievement),
-- saves the game, lists the saved games and loads the latest back, and keeps
-- the window open for a few seconds; Escape ends it early.

print("Verdantis " .. package_version)

local modes = ogresettings.getresolution()
print(string.format("Video mode %s, one of %d; full screen: %s", modes.current, #modes,
                    ogresettings.getfullscreen().current))
print("Texture quality: " .. settings.get("texture_quality"))

local function count(t)
  local n = 0
  for _ in pairs(t) do n = n + 1 end
  return n
end

local emissions = require "emissions"
print(string.format("Policies %s: %d cards, %d dealers", tostring(emissions.version), count(emissions.cards),
                    count(emissions.dealers)))
local game = emissions.new_history("demo", "Player", "Dr")

-- An achievement for the first turn played. The store announces it in the
-- next frame to a task waiting on an announcer, which prints it.
achievements_lua.register_achievement("first_turn")
local function earn(name)
  if achievements_lua.is_unlocked(name) then return end
  local announcer = dulo.get_achievement_manager_handle()
  dulo.new_task(function() print("Achievement unlocked: " .. dulo.wait_on2(announcer)[1].signal) end)
  achievements_lua.trigger_achievement(name)
end

-- The turns the game object lets us play and read.
if game.process and game.g_year then
  local regions = game:g_regions()
  for turn = 1, 6 do
    game:process(5)
    if turn == 1 then earn("first_turn") end
    local line = string.format("%d: CO2 %.0f ppm, %+.2f K", game:g_year(), game:g_cached_climate_ppmv(),
                               game:g_cached_climate_tanomaly())
    for i = 1, math.min(3, #regions) do
      local name = regions[i]
      line = line .. string.format("; %s %.0f M people, %.0f per head", name,
                                   game:r_population(name) / 1e6, game:r_gdp_per_capita(name))
    end
    print(line)
  end

  -- Save, list the saves, and load the latest one back.
  emissions.save_history(game, "demo.vrsav")
  local saves = emissions.list_saves()
  table.sort(saves, function(a, b) return a.time < b.time end)
  for _, save in ipairs(saves) do
    print(string.format("Saved game %s (saved as %s at %s): %s %s, mission %s, year %s", save.filename,
                        save.meta_filename, save.time_s, save.honorific, save.player, save.mission, save.year))
  end
  local latest = saves[#saves].filename
  local loaded = emissions.load_history(latest)
  print(string.format("Loaded %s: turn %d, year %d, CO2 %.0f ppm", latest, loaded:turn(), loaded:g_year(),
                      loaded:g_cached_climate_ppmv()))
else
  print("The demo game has begun; playing its turns needs the game's methods.")
end

-- The music loop plays until the end, a chime greets the player.
if audio then
  audio.setMusicVolume(tonumber(settings.get("music")) or 0.5)
  audio.setSoundVolume(tonumber(settings.get("sound")) or 0.8)
  audio.playMusic("theme_loop", 0)
  audio.playSound("chime")
end

local keyboard = dulo.create_device()
local main_task = dulo.gettid()
local done = false

-- Ends the wait below after five seconds unless a key has ended it.
dulo.new_task(function()
  for _ = 1, 50 do
    dulo.delay(0.1)
    if done then return end
  end
  dulo.interrupt(main_task, "timeout")
end)

while not done do
  for _, event in ipairs(dulo.wait_on2(keyboard)) do
    if event.signal == "exit" or event.signal == "timeout" then
      print("The demo ends: " .. event.signal)
      done = true
    end
  end
end
