-- Integers at the ends of an int, from a script: a range too long to push
-- is refused and the script goes on, draws cover the whole range, repeats
-- give the string asked for or an error, and keys at the ends are ordinary.

local function refused(expected, f, ...)
  local ok, message = pcall(f, ...)
  assert(not ok and message:find(expected, 1, true), tostring(message))
end

for _, range in ipairs{ { -2^31, 2^31 - 1 }, { 0, 2^31 - 1 }, { -2^31, 0 }, { 1, 2^31 - 1 } } do
  refused("too many results to unpack", unpack, {}, range[1], range[2])
end
assert(select("#", unpack({}, 2^31 - 3, 2^31 - 1)) == 3)
assert(select("#", unpack({}, -2^31, -2^31 + 2)) == 3)

local low, high = 0, 0
for _ = 1, 1000 do
  local x = math.random(-2^31, 2^31 - 1)
  assert(x == math.floor(x) and x >= -2^31 and x <= 2^31 - 1, x)
  low, high = math.min(low, x), math.max(high, x)
end
assert(low < -2^30 and high > 2^30, "draws from " .. low .. " to " .. high)
assert(math.random(2^31 - 1, 2^31 - 1) == 2^31 - 1 and math.random(-2^31, -2^31) == -2^31)

for _, case in ipairs{
  { "ab", 3, "ababab" }, { "ab", 2.5, "abab" }, { "ab", 0, "" }, { "ab", -1, "" },
  { "ab", -2^31, "" }, { "ab", 0/0, "" }, { "", 2^31 - 1, "" }, { "", 1/0, "" },
} do
  assert(string.rep(case[1], case[2]) == case[3], case[2])
end
assert(#string.rep("abc", 100000) == 300000)
refused("resulting string too large", string.rep, "ab", 1/0)
refused("resulting string too large", string.rep, "ab", 2^63)

local t = {}
for _, k in ipairs{ -2^31, -2^31 + 1, 2^31 - 1, 2^31 } do
  t[k] = k
  assert(t[k] == k and rawget(t, k) == k)
end
local keys = 0
for k, v in pairs(t) do keys = keys + 1 assert(k == v) end
assert(keys == 4 and #t == 0)
local constants = assert(loadstring("return -2147483648, { [-2147483648] = 1, [2147483647] = 2 }"))
local least, with_ends = constants()
assert(least == -2^31 and with_ends[-2^31] == 1 and with_ends[2^31 - 1] == 2)
local step = ipairs({})
local index, value = step({ [2^31] = "past" }, 2^31 - 1)
assert(index == 2^31 and value == "past")
