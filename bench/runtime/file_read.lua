-- f:read("*l"), 10^6 calls, from the file named by the first argument
-- (10^6 lines).
local f = assert(io.open((...), "r"))
for _ = 1, 1e6 do assert(f:read("*l")) end
f:close()
