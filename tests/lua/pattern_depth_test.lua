-- A pattern that backtracks through more items than the C stack could
-- follow is refused with a Lua error, in every function that matches, and
-- the script goes on; patterns within the depth match as before.
local subject, deep = string.rep("a", 400000), string.rep("a?", 400000) .. "b"
for _, call in ipairs{
  function() return string.find(subject, deep) end,
  function() return string.match(subject, deep) end,
  function() return string.gsub(subject, deep, "") end,
  function() return string.gmatch(subject, deep)() end,
} do
  local ok, message = pcall(call)
  assert(not ok and message:find("pattern too complex", 1, true), tostring(message))
end
local within = string.rep("a?", 150) .. "b"
assert(string.find(string.rep("a", 150) .. "b", within) == 1)
assert(select(2, string.gsub("((a)(b))", "%b()", "x")) == 1)
