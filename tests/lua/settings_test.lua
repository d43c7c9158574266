-- The settings module as scripts see it in vrdn-script, which reads the
-- settings file at start: every key is there, values are strings.
local module = require("settings")
assert(module == settings)
for _, key in ipairs({"music", "sound", "viewed_tips", "viewed_intros", "finished_missions",
                      "won_missions", "texture_quality", "scores"}) do
  assert(type(settings.get(key)) == "string", key)
end
assert(settings.get("colour") == nil)

settings.set("music", 0.25)
assert(settings.get("music") == "0.25")
settings.set("music", "0.3\nscores=9")
assert(settings.get("music") == "0.25")
settings.load()
assert(settings.get("music") == "0.25")
