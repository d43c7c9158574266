-- Numbers converted to the C integer types that the libraries hand them to,
-- at and past the ends of each type: every answer is the one the runtime's
-- README gives (the sanitizer tree stops at a conversion that C leaves
-- undefined). The least integer, -2^63, is what a number outside
-- [-2^63, 2^63), or NaN, reads as.
--
-- check() returns the number of cases.

local nan, inf = 0/0, 1/0
local least = "-9223372036854775808"

-- NaN as itself: the one value that differs from itself.
local function same(a, b)
  return a == b or (a ~= a and b ~= b)
end

-- { what, function, arguments..., answer = expected }, or error = a part of
-- the message that the call must fail with
local cases = {
  -- %d and %i: the number as lua_tointeger reads it, the fraction dropped
  { "%d", string.format, "%d", 1e300, answer = least },
  { "%d", string.format, "%d", 2^31, answer = "2147483648" },
  { "%d", string.format, "%d", -2^31 - 1, answer = "-2147483649" },
  { "%d", string.format, "%d", 2^53, answer = "9007199254740992" },
  { "%d", string.format, "%d", -2^63, answer = least },
  { "%d", string.format, "%d", 2^63 - 1024, answer = "9223372036854774784" },
  { "%d", string.format, "%d", 2^63, answer = least },
  { "%d", string.format, "%d", 2^64, answer = least },
  { "%d", string.format, "%d", nan, answer = least },
  { "%d", string.format, "%d", inf, answer = least },
  { "%d", string.format, "%d", -inf, answer = least },
  { "%d", string.format, "%d", -2.9, answer = "-2" },
  { "%i", string.format, "%5i", 3.9, answer = "    3" },
  -- %o, %u, %x and %X: up to 2^64 as the whole number, negative ones in
  -- two's complement; the least integer past that
  { "%x", string.format, "%x", -1, answer = "ffffffffffffffff" },
  { "%x", string.format, "%x", -2^63, answer = "8000000000000000" },
  { "%x", string.format, "%x", 2^31, answer = "80000000" },
  { "%x", string.format, "%x", 2^53, answer = "20000000000000" },
  { "%x", string.format, "%x", 2^63, answer = "8000000000000000" },
  { "%x", string.format, "%x", 2^64 - 2048, answer = "fffffffffffff800" },
  { "%x", string.format, "%x", 2^64, answer = "8000000000000000" },
  { "%x", string.format, "%x", 1e300, answer = "8000000000000000" },
  { "%x", string.format, "%x", nan, answer = "8000000000000000" },
  { "%x", string.format, "%x", inf, answer = "8000000000000000" },
  { "%x", string.format, "%x", -inf, answer = "8000000000000000" },
  { "%X", string.format, "%X", 255.5, answer = "FF" },
  { "%o", string.format, "%o", -1, answer = "1777777777777777777777" },
  { "%u", string.format, "%u", -1, answer = "18446744073709551615" },
  { "%u", string.format, "%u", 2^64 - 2048, answer = "18446744073709549568" },
  -- %c: the number read as an int is (truncated, then wrapped), its low
  -- byte; a byte 0 writes nothing, as in the release
  { "%c", string.format, "%c", 65, answer = "A" },
  { "%c", string.format, "%c", 1e10, answer = "" },
  { "%c", string.format, "%c", 2^31 + 65, answer = "A" },
  { "%c", string.format, "%c", 2^32 + 66, answer = "B" },
  { "%c", string.format, "%c", 2^52 + 67, answer = "C" },
  { "%c", string.format, "%c", -1, answer = "\255" },
  { "%c", string.format, "%c", 2^63, answer = "" },
  { "%c", string.format, "%c", nan, answer = "" },
  { "%c", string.format, "%c", -inf, answer = "" },
  -- os.date: a time that a time_t cannot hold has no date, as one whose
  -- year leaves an int; the fraction is dropped
  { "os.date", os.date, "%Y", 1e300, answer = nil },
  { "os.date", os.date, "!%Y", 2^63, answer = nil },
  { "os.date", os.date, "!%Y", 2^64, answer = nil },
  { "os.date", os.date, "!*t", -2^63, answer = nil },
  { "os.date", os.date, "!%Y", nan, answer = nil },
  { "os.date", os.date, "!%Y", inf, answer = nil },
  { "os.date", os.date, "!%Y", -inf, answer = nil },
  { "os.date", os.date, "!%Y", 2^31, answer = "2038" },
  { "os.date", os.date, "!%Y %S", 59.9, answer = "1970 59" },
  { "os.date", os.date, "!%Y %S", -0.9, answer = "1970 00" },
  -- os.time: a field read as lua_tointeger reads it, then refused where
  -- less its offset it leaves an int
  { "os.time", os.time, { year = 1e300, month = 1, day = 1 }, error = "field 'year' is out-of-bound" },
  { "os.time", os.time, { year = 2000, month = nan, day = 1 }, error = "field 'month' is out-of-bound" },
  { "os.time", os.time, { year = 2000, month = 1, day = -inf }, error = "field 'day' is out-of-bound" },
  { "os.time", os.time, { year = 2000, month = 1, day = 1, hour = 2^63 }, error = "field 'hour' is out-of-bound" },
  -- numbers read as integers by lua_tointeger and luaL_checkint, and
  -- table keys: the least integer past the range, an int wrapped
  { "string.char", string.char, 2^32 + 65, answer = "A" },
  { "string.char", string.char, nan, answer = "\0" },
  { "string.byte", string.byte, "abc", -2^63, answer = nil },
  { "string.byte", string.byte, "abc", inf, answer = nil },
  { "string.sub", string.sub, "abc", 2, 2^53, answer = "bc" },
  { "string.sub", string.sub, "abc", -inf, answer = "abc" },
  { "string.sub", string.sub, "abc", 2, 2^63, answer = "" },
  { "select", select, -2^31, "a", error = "index out of range" },
  { "select", select, 2^32 + 2, "a", "b", answer = "b" },
  { "key", function(k) local t = { [k] = "v" } return t[k] end, 1e300, answer = "v" },
  { "key", function(k) local t = { [k] = "v" } return t[k] end, -2^63, answer = "v" },
  { "key", function(k) local t = { [k] = "v" } return t[k] end, 2^64, answer = "v" },
  { "key", function(k) local t = { [k] = "v" } return t[k] end, -inf, answer = "v" },
  { "key", function(k) local t = { "a" } return t[k] end, 1 + 2^-52, answer = nil },
  -- os.difftime: the difference of the whole seconds, as a number
  { "os.difftime", os.difftime, 1e300, 0, answer = 1e300 },
  { "os.difftime", os.difftime, 0, 2^63, answer = -2^63 },
  { "os.difftime", os.difftime, 2^64, 2^63, answer = 2^63 },
  { "os.difftime", os.difftime, 2^53, -2^53, answer = 2^54 },
  { "os.difftime", os.difftime, 2^31, answer = 2^31 },
  { "os.difftime", os.difftime, 1.9, -1.9, answer = 2 },
  { "os.difftime", os.difftime, nan, 0, answer = nan },
  { "os.difftime", os.difftime, inf, 0, answer = inf },
  { "os.difftime", os.difftime, -inf, 1, answer = -inf },
  { "os.difftime", os.difftime, inf, inf, answer = nan },
}

function check()
  for _, case in ipairs(cases) do
    local ok, got = pcall(case[2], unpack(case, 3))
    local args = {}
    for i = 3, #case do args[#args + 1] = string.format("%q", tostring(case[i])) end
    local call = case[1] .. "(" .. table.concat(args, ", ") .. ")"
    if case.error then
      assert(not ok and got:find(case.error, 1, true), call .. " answered " .. tostring(got))
    else
      assert(ok, call .. " failed: " .. tostring(got))
      assert(same(got, case.answer), string.format("%s answered %q, not %q", call, tostring(got), tostring(case.answer)))
    end
  end
  return #cases
end
