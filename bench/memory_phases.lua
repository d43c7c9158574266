-- A long game's memory in three phases, each held, then dropped and
-- collected in full: a million small tables, a million strings, then
-- 300,000 records of eight numbers. Run alone (vrdn-script
-- bench/memory_phases.lua, beside a plain Lua interpreter) or by
-- bench_scripthost, which compares the scheduler's state with a state on the
-- C library's allocator.
local function phase(count, make)
    local held = {}
    for i = 1, count do
        held[i] = make(i)
    end
    held = nil
    collectgarbage("collect")
end

phase(1000000, function() return {} end)
phase(1000000, function(i) return "string " .. i end)
phase(300000, function(i) return {i, i, i, i, i, i, i, i} end)
