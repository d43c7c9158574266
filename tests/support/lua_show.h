#ifndef VRDN_TESTS_SUPPORT_LUA_SHOW_H
#define VRDN_TESTS_SUPPORT_LUA_SHOW_H

// A Lua chunk that defines the global function `show(...)`: its arguments as
// one text, blank-separated; an array as {a,b}, any other table as {k=v,...}
// in key order, everything else by tostring. Tests compare script results
// through it.
constexpr const char* lua_show_source = R"(
local function show_value(v)
    if type(v) ~= "table" then return tostring(v) end
    local keys = {}
    for k in pairs(v) do keys[#keys + 1] = k end
    local items = {}
    if #keys == #v then
        for _, item in ipairs(v) do items[#items + 1] = show_value(item) end
    else
        table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
        for _, k in ipairs(keys) do items[#items + 1] = tostring(k) .. "=" .. show_value(v[k]) end
    end
    return "{" .. table.concat(items, ",") .. "}"
end
function show(...)
    local parts = {}
    for i = 1, select("#", ...) do parts[#parts + 1] = show_value((select(i, ...))) end
    return table.concat(parts, " ")
end)";

#endif
