-- The audio module as scripts see it in vrdn-script: opened at start over
-- the demo sounds, results as numbers, wrong argument types as Lua errors
-- or as nothing at all, never the end of the program.
assert(type(audio) == "table")
assert(package.loaded.audio == audio)
assert(audio.getMusicVolume() == 0.5)

local tick = audio.playSound("64_hover_tick")
assert(tick == 2, tick)
-- A numeric string is no loop count (one pass); 2.9 gives two passes.
assert(audio.playSound("64_hover_tick", "3") == 3)
assert(audio.playSound("click", 2.9) == 4)
assert(audio.playSound("no such sound") == 0)
assert(select("#", audio.playSound({})) == 0)
assert(select("#", audio.playSound(7)) == 0)

assert(audio.playMusic({"theme_loop"}, 0) == 1)
audio.transitionIdTo(1, {"theme_loop"})

-- Wrong types to stop, pause and resume change nothing.
audio.stopSound(true)
audio.pauseSound({})
audio.resumeSound()

local function fails_with(text, f, ...)
  local ok, message = pcall(f, ...)
  assert(not ok, "no error for " .. text)
  assert(string.find(message, text, 1, true), message)
end
fails_with("audio.playSound: table contents: expected string, got number", audio.playSound, {"click", 5})
fails_with("audio.transitionIdTo: file section table: expected table, got string", audio.transitionIdTo, 1, "click")
fails_with("audio.transitionIdTo: audioID: expected number, got string", audio.transitionIdTo, "1", {"click"})
fails_with("number expected, got table", audio.setSoundVolume, {})

audio.setSoundVolume("0.25")
assert(audio.getSoundVolume() == 0.25)
audio.pauseAll()
audio.resumeAll()
dulo.delay(0.2)
audio.stopAll()
