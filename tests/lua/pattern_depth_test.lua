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
-- The depth is 200 nested calls of the matcher, the first included: a match
-- that backtracks through 199 items nested goes on, one through 200 is
-- refused.
local function nested(items)
  return pcall(string.find, string.rep("a", items) .. "b", string.rep("a?", items) .. "b")
end
assert(select(2, nested(199)) == 1)
local ok, message = nested(200)
assert(not ok and message:find("pattern too complex", 1, true), tostring(message))
assert(select(2, string.gsub("((a)(b))", "%b()", "x")) == 1)
