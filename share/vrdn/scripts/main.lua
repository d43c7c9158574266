-- The first task of the game. Until the program has its window this demo
-- shows the script host at work: tasks that sleep, wait on one another and
-- learn their ids.

local function worker(name, seconds)
  return function()
    dulo.delay(seconds)
    print(string.format("%s (task %d) woke after %.1f s", name, dulo.gettid(), seconds))
  end
end

print("Verdantis " .. package_version)
local slow = dulo.new_task(worker("slow worker", 0.3))
local quick = dulo.new_task(worker("quick worker", 0.1))
dulo.wait(slow)
print(string.format("task %d has seen tasks %d and %d finish", dulo.gettid(), quick, slow))
