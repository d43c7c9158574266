-- Tables indexed by number, 10^7 reads and 10^7 writes: whole keys of the
-- array part and of the hash part, and keys with a fraction.
local t, h = {}, {}
for i = 1, 1000 do t[i] = i; h[i * 4096] = i; h[i + 0.5] = i end
local sum = 0
for _ = 1, 2500 do
  for i = 1, 1000 do
    sum = sum + t[i] + h[i * 4096] + h[i + 0.5]
    t[i] = i
  end
end
assert(sum == 3 * 2500 * 1000 * 1001 / 2)
