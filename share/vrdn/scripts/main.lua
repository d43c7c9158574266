-- The first task of the game. It reports what the engine offers it (the
-- rendering configuration and the settings), plays a few turns of the demo
-- mission printing a line per turn (the first earns an achievement), saves
-- the game, lists the saved games and loads the latest back, then shows a
-- playable screen of widgets over the globe, with a marker on each region.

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

-- The game's figures: the year's climate, and a region's people and wealth.
local function climate_figures()
  return string.format("%d: CO2 %.0f ppm, %+.2f K", game:g_year(), game:g_cached_climate_ppmv(),
                       game:g_cached_climate_tanomaly())
end
local function region_figures_of(region)
  return string.format("%.0f M people, %.0f per head", game:r_population(region) / 1e6,
                       game:r_gdp_per_capita(region))
end

-- The turns the game object lets us play and read.
if game.process and game.g_year then
  local regions = game:g_regions()
  for turn = 1, 6 do
    game:process(5)
    if turn == 1 then earn("first_turn") end
    local line = climate_figures()
    for i = 1, math.min(3, #regions) do
      line = line .. "; " .. regions[i] .. " " .. region_figures_of(regions[i])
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

-- The playable screen: the game's figures, a row of three policy cards, a
-- button that plays one five-year turn and a "Quit" button, each with a
-- tooltip. After each turn the row of cards slides in from the right and a
-- notice fades out with a click. It stays until Quit, Escape or the
-- window's closing. Where nobody can click (the run script sets
-- VRDN_DEMO_UNATTENDED when it starts the program under Xvfb), it plays a
-- few turns by itself and ends.

local function place(widget, x, y)
  widget.x, widget.y = x, y
  return dulo.create_widget(widget)
end

-- A line of figures, printed and shown in white on a black strip across the
-- window, `top` pixels down, in place of the text widget `old`: a new widget
-- each time, since a text widget keeps its text.
local function show_line(old, label, line, size, height, top)
  print(line)
  if old then dulo.destroy(old) end
  return place({"text", label, base = "ui/auto/Box_Black", text = "{white}" .. line, size = size, w = 900,
                h = height, nowrap = true}, {0.5, 0, 0.5, 0}, {0, 0, 0, top})
end

-- The figures of the current turn, at the top.
local figures
local function show_figures()
  figures = show_line(figures, "figures", "Year " .. climate_figures(), 32, 60, 40)
end

-- Where a widget lies on the window, as `dulo.describe` tells it: x and y,
-- its left and top edges as fractions of the window's width and height; w and
-- h, its width and height as fractions of the window's height (reference
-- pixels of a 1600 x 1200 screen divided by 1200: a 204 x 272 card is
-- 0.17 x 0.2267 at any window size).
local function report(label, handle)
  local d = dulo.describe(handle)
  print(string.format("Widget %s at %.6f %.6f size %.6f %.6f", label, d.x, d.y, d.w, d.h))
end

show_figures()
-- The cards move together in a container as wide as their row.
local row = place({"container", "row", w = 724, h = 272}, {0.5, 0, 0.5, 0}, {0.5, 0, 0.5, 0})
local row_left = dulo.describe(row).x
local cards, card_handles = {}, {}
for i, id in ipairs{1, 2, 3} do
  local card = emissions.cards[id]
  local handle = place({"card", "card" .. id, id = id, base = "card/auto/card_base", image = "card/auto/picture_hills",
                        border = "card/auto/card_border", title = card.name, text = card.name,
                        cost = tostring(card.economic_cost), w = 204, h = 272},
                       {0.5, 0, 0.5, (i - 2) * 260}, {0.5, 0, 0.5, 0})
  toolkit.set_tooltip(handle, string.format("%s costs %d", card.name, card.economic_cost))
  cards[handle] = card.name
  card_handles[i] = handle
  report("card" .. i, handle)
end
toolkit.add_to_container(row, card_handles)
local notice = place({"text", "notice", base = "ui/auto/Box_Black", text = "{white}Five years have passed",
                      size = 24, w = 500, h = 40, nowrap = true, hidden = true}, {0.5, 0, 0.5, 0}, {0, 0, 0, 120})
toolkit.set_sfx_name(notice, "click")
local notice_fade
-- The turn button's caption is set by the toolkit, at half its font size.
local next_button = place({"button", "next", base = "ui/auto/button", font_size = 40, sfx = "click"},
                          {0, 0, 0.5, 20}, {1, 0, 1, -80})
toolkit.set_text(next_button, "{white}Next turn")
toolkit.set_tooltip(next_button, "Plays five years")
local quit_button = place({"button", "quit", base = "ui/auto/button", text = "{white}Quit", font_size = 20,
                           sfx = "click"}, {1, 0, 0.5, -20}, {1, 0, 1, -80})
toolkit.set_tooltip(quit_button, "Ends the demo")
report("next", next_button)
report("quit", quit_button)

-- A marker on each region of the globe. Their events are printed; a click
-- on one (the release of the button over it: presses pass the markers on to
-- the globe) shows that region's figures under the year's.
local regions_of = {}
for _, node in ipairs(utils.tagged_nodes("", {"region"})) do
  local marker = dulo.create_gizmo{sm = "sm", type = "pox", mesh = "globe/marker.mesh", node = node, size = 2,
                                   material = "globe/marker"}
  regions_of[marker] = node:match("region_(.+)$")
end
-- The region shown under the year's figures follows the turns: each turn
-- shows it again with the new year's figures.
local region_figures, shown_region
local function show_region(region)
  local name = region:gsub("_", " "):gsub("(%a)(%a*)", function(first, rest) return first:upper() .. rest end)
  local line = string.format("%s in %d: %s", name, game:g_year(), region_figures_of(region))
  region_figures = show_line(region_figures, "region", line, 24, 40, 180)
  shown_region = region
end
print("The screen is ready")
io.stdout:flush()

-- One turn: the new figures, the button names the next year, the notice
-- shows and fades out (a fade still running ends first), and the cards
-- jump off to the right, to slide back once the jump is made.
local function next_turn()
  game:process(5)
  show_figures()
  if shown_region then show_region(shown_region) end
  toolkit.set_text(next_button, string.format("{white}On to %d", game:g_year() + 5))
  if notice_fade then interpolation.stop_anims({{notice_fade}}, true) end
  toolkit.hide(notice, false)
  notice_fade = toolkit.animate(notice, "alpha", 1, 1.5, 1, "linear", 0, "sfx")
  toolkit.animate(row, "x", 1, 0, 0, "constant")
  dulo.yield()
  toolkit.animate(row, "x", row_left, 0.6, 0, "quadout")
end

if os.getenv("VRDN_DEMO_UNATTENDED") then
  for _ = 1, 3 do
    dulo.delay(1)
    next_turn()
  end
  print("The demo ends: unattended")
  return
end

local keyboard = dulo.create_device()
local waited = {keyboard, next_button, quit_button, unpack(card_handles)}
for marker in pairs(regions_of) do waited[#waited + 1] = marker end
local done = false
while not done do
  for _, event in ipairs(dulo.wait_on2(unpack(waited))) do
    local region = regions_of[event.handle]
    if region then
      print(string.format("Marker %s: %s", region, event.signal))
      if event.signal == "released" then show_region(region) end
    elseif event.handle == keyboard and event.signal == "exit" then
      print("The demo ends: Escape")
      done = true
    elseif event.signal == "clicked" then
      if event.handle == quit_button then
        print("The demo ends: Quit")
        done = true
      elseif event.handle == next_button then
        next_turn()
      elseif cards[event.handle] then
        print("Card clicked: " .. cards[event.handle])
      end
    end
  end
  io.stdout:flush()
end
