/*
 * Reads the values that scripts hand the engine, as table fields and elements or as function
 * arguments, into C++ values with strict type checks. Every table reader pushes its value through
 * pushed_value, whose destructor restores the stack height on return and on a throw alike. Type
 * errors in tables throw std::runtime_error. The argument helpers raise Lua errors instead, keep
 * every byte of a string, and refuse numbers that core/checked_numbers.h rejects.
 */
#include "luaR/lua_params.h"

#include "core/checked_numbers.h"
#include "luaR/detail/stack_index.h"
#include "luaR/lua_number.h"

#include <cmath>
#include <stdexcept>

namespace luaR {
namespace {

using detail::absolute;

// The value of one element or field, pushed for reading; when the reader is
// done, however it ends, the stack goes back to its height before the push.
class pushed_value {
public:
    // The pushed value lands at `top + 1`, which is where type() reads it.
    pushed_value(lua_State* L, int index, int key)
        : L(L), top(lua_gettop(L))
    {
        lua_rawgeti(L, index, key);
    }

    pushed_value(lua_State* L, int index, const char* key)
        : L(L), top(lua_gettop(L))
    {
        lua_getfield(L, index, key);
    }

    // lua_settop drops the read value and anything pushed above it. It also runs during unwinding,
    // so the stack is as before a throw.
    ~pushed_value() { lua_settop(L, top); }
    pushed_value(const pushed_value&) = delete;
    pushed_value& operator=(const pushed_value&) = delete;

    int type() const { return lua_type(L, top + 1); }

private:
    lua_State* L;
    int top;
};

template <class Key>
std::string read_string(lua_State* L, int index, Key key)
{
    pushed_value value(L, absolute(L, index), key);
    switch (value.type()) {
    case LUA_TNIL:
        return std::string();
    case LUA_TSTRING:
        // The value pushed above is the only one on top, so -1 names it.
        return string_at(L, -1);
    default:
        throw std::runtime_error("expected string");
    }
}

// A Lua number, or 0 for nil; anything else throws "expected number".
double number_or_zero(lua_State* L, int type)
{
    if (type == LUA_TNIL)
        return 0.0;
    if (type != LUA_TNUMBER)
        throw std::runtime_error("expected number");
    // The caller's pushed value is still on top, so -1 is the number whose type was checked.
    return lua_tonumber(L, -1);
}

double read_number(lua_State* L, int index, const char* key)
{
    pushed_value value(L, absolute(L, index), key);
    return number_or_zero(L, value.type());
}

// One value of a numbered-pair table, on top of the stack: {text, number}.
std::pair<std::string, double> read_pair(lua_State* L)
{
    if (!lua_istable(L, -1))
        throw std::runtime_error("expected table");
    // Absolute, so the element pushes below still address the pair table.
    const int pair = lua_gettop(L);
    std::pair<std::string, double> result;
    {
        pushed_value text(L, pair, 1);
        if (text.type() != LUA_TSTRING && text.type() != LUA_TNUMBER)
            throw std::runtime_error("expected string");
        result.first = string_at(L, -1);
    }
    pushed_value number(L, pair, 2);
    result.second = lua_tonumber(L, -1);
    return result;
}

} // namespace

template <>
std::string get_parameter<std::string, int>(lua_State* L, int index, int key)
{
    return read_string(L, index, key);
}

template <>
std::string get_parameter<std::string, const char*>(lua_State* L, int index, const char* key)
{
    return read_string(L, index, key);
}

template <>
bool get_parameter<bool, const char*>(lua_State* L, int index, const char* key)
{
    pushed_value value(L, absolute(L, index), key);
    // A nil or a non-boolean value reads as false, never as an error.
    return value.type() == LUA_TBOOLEAN && lua_toboolean(L, -1);
}

template <>
unsigned get_parameter<unsigned, const char*>(lua_State* L, int index, const char* key)
{
    return to_uint32(read_number(L, index, key));
}

template <>
double get_parameter<double, const char*>(lua_State* L, int index, const char* key)
{
    return read_number(L, index, key);
}

template <>
std::vector<double> get_parameter<std::vector<double>, const char*>(lua_State* L, int index, const char* key)
{
    pushed_value list(L, absolute(L, index), key);
    if (list.type() != LUA_TTABLE)
        throw std::runtime_error("expected table");
    const int table = lua_gettop(L);
    // The length is #t, so a table {1, nil, 3} may give 1 or 3 elements. Nils inside the range
    // read as 0 through number_or_zero.
    const size_t length = lua_objlen(L, table);
    std::vector<double> result;
    result.reserve(length);
    for (size_t i = 1; i <= length; ++i) {
        pushed_value element(L, table, static_cast<int>(i));
        result.push_back(number_or_zero(L, element.type()));
    }
    return result;
}

template <>
numbered_pairs get_parameter<numbered_pairs, const char*>(lua_State* L, int index, const char* key)
{
    pushed_value pairs(L, absolute(L, index), key);
    if (pairs.type() != LUA_TTABLE)
        throw std::runtime_error(std::string("lua_getparam::map<int, pair<string, number> expected table: ") + key +
                                 ", got:" + lua_typename(L, pairs.type()));
    const int table = lua_gettop(L);
    numbered_pairs result;
    // lua_next leaves the key at -2 and the value at -1. read_pair restores the stack itself, so
    // only the value has to be popped, leaving the key for the next call.
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        // The key stays for lua_next: it is read as a number, never turned into text.
        const unsigned number = to_uint32(lua_tonumber(L, -2));
        // emplace never replaces an entry, so for keys 2 and 2.7, which both read as 2, the one
        // lua_next meets first stays.
        result.emplace(number, read_pair(L));
        lua_pop(L, 1);
    }
    return result;
}

std::string checked_string(lua_State* L, int index)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, index, &length);
    return std::string(text, length);
}

std::string optional_string(lua_State* L, int index, std::string_view fallback)
{
    if (lua_isnoneornil(L, index))
        return std::string(fallback);
    return checked_string(L, index);
}

std::string string_at(lua_State* L, int index)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text ? std::string(text, length) : std::string();
}

void set_field(lua_State* L, int index, std::string_view key)
{
    // Resolved before push_string, because with the table at -2 and the value at -1, -2 would name
    // the value after the push.
    const int table = absolute(L, index);
    push_string(L, key);
    // The key goes under the value, as lua_settable takes them; both are popped.
    lua_insert(L, -2);
    lua_settable(L, table);
}

int check_type(lua_State* L, int index, int type, const char* name)
{
    // luaL_error does not return; the return only gives this path a value.
    if (lua_type(L, index) != type)
        return luaL_error(L, "%s: expected %s, got %s", name, lua_typename(L, type), luaL_typename(L, index));
    return type;
}

double finite(lua_State* L, double value, const char* subject)
{
    // The message goes through "%s", so a % in it is never read as a format directive.
    if (!checked::finite_float(value))
        luaL_error(L, "%s", checked::not_finite(subject, value).c_str());
    return value;
}

double field_of_view(lua_State* L, double degrees, const char* subject)
{
    if (!checked::field_of_view(degrees))
        luaL_error(L, "%s", checked::not_a_field_of_view(subject, degrees).c_str());
    return degrees;
}

double seconds(lua_State* L, double value, const char* subject)
{
    // Only NaN is refused; infinities pass as times.
    if (std::isnan(value))
        luaL_error(L, "%s", checked::not_seconds(subject).c_str());
    return value;
}

} // namespace luaR
