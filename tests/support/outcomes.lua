-- Support for test scripts that compare what calls answered, such as a call
-- given a name with a NUL and the same call given a name that matches
-- nothing.

-- A value as text, tables by their sorted keys, so that two answers compare.
function dump(value)
  if type(value) ~= "table" then return type(value) .. ":" .. tostring(value) end
  local keys = {}
  for k in pairs(value) do keys[#keys + 1] = k end
  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
  local out = {}
  for _, k in ipairs(keys) do out[#out + 1] = tostring(k) .. "=" .. dump(value[k]) end
  return "{" .. table.concat(out, ",") .. "}"
end

-- `text` with each `old` replaced by `new`, all plain bytes.
function replaced(text, old, new)
  local out, from = {}, 1
  while true do
    local at = text:find(old, from, true)
    if not at then break end
    out[#out + 1] = text:sub(from, at - 1) .. new
    from = at + #old
  end
  out[#out + 1] = text:sub(from)
  return table.concat(out)
end
