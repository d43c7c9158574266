-- f:write("x"), 10^6 calls, to the file named by the first argument.
local f = assert(io.open((...), "w"))
for _ = 1, 1e6 do f:write("x") end
f:close()
