-- string.format's integer items, 10^6 of each kind.
local n = 0
for i = 1, 1e6 do
  n = n + #string.format("%d %x %c", i, i, i % 256)
end
assert(n > 0)
