#include "frontend/shell/settings_module.h"

#include "core/logging.h"
#include "luaR/boundary.h"
#include "luaR/lua_params.h"
#include "frontend/shell/settings.h"
#include "os/read_file.h"

#include <boost/filesystem/operations.hpp>

#include <fstream>
#include <string>

namespace settings {
namespace {

// Why the file could not give `value` back for the key of `entry` as it was
// set, or null when it can. The reader takes each line's text from a '#' on
// for a comment and trims blanks (spaces, tabs, line ends) around the value,
// and it reads no file past os::text_file_limit (settings.cpp).
const char* refusal(std::map<std::string, std::string>::const_iterator entry, const std::string& value)
{
    // A line break would start a line of its own in the file.
    if (value.find_first_of("\r\n") != std::string::npos)
        return "with a line break";
    if (value.find('#') != std::string::npos)
        return "with a '#'";
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (!value.empty() && (blank(value.front()) || blank(value.back())))
        return "with blanks at its ends";
    // The file as save() writes it: one "key=value\n" line per key.
    std::size_t bytes = 0;
    for (const auto& [key, held] : variables)
        bytes += key.size() + (key == entry->first ? value.size() : held.size()) + 2;
    if (bytes > os::text_file_limit)
        return "past the size limit of the file";
    return nullptr;
}

// The module's functions: settings.get(key), settings.set(key, value),
// settings.load() and settings.save().
int get(lua_State* L)
{
    const auto found = variables.find(luaR::checked_string(L, 1));
    if (found == variables.end())
        return 0;
    luaR::push_string(L, found->second);
    return 1;
}

int set(lua_State* L)
{
    const auto found = variables.find(luaR::checked_string(L, 1));
    const int type = lua_type(L, 2);
    if (found == variables.end() || (type != LUA_TSTRING && type != LUA_TNUMBER))
        return 0;
    // A number becomes Lua's own text of it.
    std::string value = luaR::string_at(L, 2);
    if (const char* reason = refusal(found, value)) {
        VRDN_WARNING << "Refused a value " << reason << " for setting: " << found->first << ": "
                     << logging::excerpt(value);
        return 0;
    }
    found->second = std::move(value);
    return 0;
}

int load(lua_State*)
{
    init_settings(boost::filesystem::path(path));
    return 0;
}

int save(lua_State*)
{
    try {
        if (path.empty()) {
            VRDN_WARNING << "Could not open audio save file";
            return 0;
        }
        boost::filesystem::path temporary = path;
        temporary.replace_extension(".tmp");
        std::ofstream out(temporary.string(), std::ios::out | std::ios::trunc);
        for (const auto& entry : variables)
            out << entry.first << '=' << entry.second << '\n';
        out.close();
        if (out.fail()) {
            VRDN_WARNING << "Could not open audio save file";
            return 0;
        }
        // The rename replaces the old file in one step: a failure keeps it.
        boost::filesystem::rename(temporary, path);
    } catch (const std::exception& error) {
        VRDN_WARNING << "Exception thrown whilst saving audio settings: " << error;
    }
    return 0;
}

const luaR::reg functions[] = {
    luaR::reg::of<get>("get"),
    luaR::reg::of<set>("set"),
    luaR::reg::of<load>("load"),
    luaR::reg::of<save>("save"),
};

} // namespace
} // namespace settings

int luaopen_settings(lua_State* L)
{
    luaR::open_module(L, "settings", settings::functions);
    return 0;
}
