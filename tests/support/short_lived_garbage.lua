-- Short-lived garbage for the tests of the collector inside engine calls.

local peak

-- Makes some 4 MiB of short-lived tables, noting the peak of memory in use.
function garbage()
  for i = 1, 2048 do
    local t = {}
    for j = 1, 128 do t[j] = j end
    if i % 64 == 0 then peak = math.max(peak, collectgarbage("count")) end
  end
end

-- The KiB that `run` holds at its peak (as `garbage` notes it) beyond what
-- was in use before it.
function measure(run)
  collectgarbage("collect")
  local base = collectgarbage("count")
  peak = base
  run()
  return peak - base
end
