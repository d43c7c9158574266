-- A precompiled module of about 300 KB (functions of loops, comparisons and
-- table constructors, as game scripts are written) loaded 50 times, as
-- `require` loads one from modules.zip: the loader and its verifier.
local parts = { "local M = {}\n" }
for i = 1, 500 do
  parts[#parts + 1] = ([[
function M.f%d(t, n)
  local sum, flag = 0, n > %d
  for k, v in pairs(t) do if v ~= k and flag then sum = sum + v * %d end end
  for j = 1, n do sum = sum + (t[j] or j) %% 7 end
  return { sum, flag, name = "f%d", n < 3 and "small" or "large", t[1] == t[2] }
end
]]):format(i, i, i, i)
end
parts[#parts + 1] = "return M\n"
local dump = string.dump(assert(loadstring(table.concat(parts))))
for _ = 1, 50 do assert(loadstring(dump)) end
