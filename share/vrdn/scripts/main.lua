-- The first task of the game. For now it reports what the engine offers it
-- (the rendering configuration and the settings) and keeps the window open
-- for a few seconds; Escape ends it early.

print("Verdantis " .. package_version)

local modes = ogresettings.getresolution()
print(string.format("Video mode %s, one of %d; full screen: %s", modes.current, #modes,
                    ogresettings.getfullscreen().current))
print("Texture quality: " .. settings.get("texture_quality"))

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
