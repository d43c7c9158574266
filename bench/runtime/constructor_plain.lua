-- A table constructor of 10^6 list items, run three times.
local make = assert(loadstring("return {" .. string.rep("1,", 1000000) .. "}"))
for _ = 1, 3 do assert(#make() == 1000000) end
