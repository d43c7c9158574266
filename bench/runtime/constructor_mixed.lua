-- A table constructor of 20,000 named fields and 400,000 list items, run
-- three times: a constructor that pre-sizes its table fills it with no
-- rehash, one that grows as it fills rehashes its hash part again and again.
local parts = {}
for i = 1, 20000 do parts[#parts + 1] = "f" .. i .. "=" .. i .. "," end
parts[#parts + 1] = string.rep("1,", 400000)
local make = assert(loadstring("return {" .. table.concat(parts) .. "}"))
for _ = 1, 3 do assert(#make() == 400000) end
