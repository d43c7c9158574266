-- Table constructors as the compiler makes them, each dumped and loaded
-- back: the verifier bounds a constructor's size hints by what its
-- function's code can fill, and must refuse none that the compiler makes.
-- Each copy loaded back answers as the function it was dumped from.
--
-- constructors() returns how many constructors it loaded back.

-- The counts of items: powers of two and their neighbours, the edges of
-- the hints' rounding (a hint is m * 2^e, m from 8 to 15: each hint and
-- the count past it), and the edges of SETLIST's batches of 50 (the 512th
-- batch is the first whose number takes a word of its own).
local function counts()
  local list, seen = {}, {}
  local function add(n)
    if n >= 0 and not seen[n] then seen[n], list[#list + 1] = true, n end
  end
  for k = 0, 15 do
    for d = -1, 1 do add(2 ^ k + d) end
  end
  for e = 0, 10 do
    for m = 8, 15 do
      add(m * 2 ^ e)
      add(m * 2 ^ e + 1)
    end
  end
  for _, batches in ipairs { 1, 2, 511, 512 } do
    for d = -1, 1 do add(50 * batches + d) end
  end
  table.sort(list)
  return list
end

-- A list of `n` items, each `item`, then `last` if there is one.
local function list(n, item, last)
  local items = { string.rep(item .. ", ", n) }
  items[2] = last
  return "{" .. table.concat(items) .. "}"
end

local function fields(n)
  local items = {}
  for i = 1, n do items[i] = "f" .. i .. " = " .. i end
  return "{" .. table.concat(items, ", ") .. "}"
end

-- The shapes of a constructor of `n` items: a list of numbers, a list of
-- nils (nils in a row share one LOADNIL), fields, and lists that end in an
-- open call or `...`.
local shapes = {
  function(n) return list(n, "1") end,
  function(n) return list(n, "nil") end,
  function(n) return n <= 5000 and fields(n) end,
  function(n) return list(n, "1", "select(2, ...)") end,
  function(n) return list(n, "1", "...") end,
}

-- A few of every kind at once: nested, mixed, keyed by number.
local mixed = {
  "{}", "{{}}", "{...}", "{(...)}", "{{1, 2}, {x = 1}, {...}}", "{[1] = 1, 2, x = 3, [4] = nil, 5}",
  "{x = {y = {z = {1, 2, 3}}}, 1, {2, {3, {4}}}}", "{f = function() return {1, 2} end, 3}",
}

-- The items of a table, counted and summed, as one text.
local function describe(t)
  local keys, sum = 0, 0
  for k, v in pairs(t) do
    keys = keys + 1
    sum = sum + (type(k) == "number" and k or #k) + (type(v) == "number" and v or 0)
  end
  return keys .. " " .. sum
end

local function check(constructor)
  local source = "return " .. constructor
  local made = assert(loadstring(source))
  local loaded, message = loadstring(string.dump(made))
  if not loaded then error(message .. ": " .. source:sub(1, 60)) end
  assert(describe(loaded(5, 6, 7)) == describe(made(5, 6, 7)), "loaded back, it answers otherwise")
end

function constructors()
  local checked = 0
  for _, n in ipairs(counts()) do
    for _, shape in ipairs(shapes) do
      local constructor = shape(n)
      if constructor then
        check(constructor)
        checked = checked + 1
      end
    end
  end
  for _, constructor in ipairs(mixed) do
    check(constructor)
    checked = checked + 1
  end
  return checked
end
