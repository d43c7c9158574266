-- A numeric for loop with a small body, 2*10^7 steps.
local sum = 0
for i = 1, 2e7 do sum = sum + i end
assert(sum == 2e7 * (2e7 + 1) / 2)
