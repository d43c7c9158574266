#include "lua_emissions/detail/save_names.h"

#include "core/logging.h"
#include "luaR/boundary.h"
#include "luaR/lua_params.h"

#include <limits.h>

namespace lua_emissions::detail {

boost::filesystem::path save_folder(lua_State* L)
{
    return boost::filesystem::path(luaR::string_at(L, lua_upvalueindex(1)));
}

std::string checked_save_name(lua_State* L, int arg)
{
    std::string name = luaR::checked_string(L, arg);
    // Anything else could reach outside the save folder, or the folder
    // itself; a name longer than a file name can be is refused before the
    // file system repeats the whole path in its error.
    if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        luaR::error(L, "save name is not a plain file name: " + logging::bounded(name));
    return name;
}

std::string save_extension_of(const boost::filesystem::path& file)
{
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

void check_save_type(lua_State* L, const boost::filesystem::path& file)
{
    const std::string extension = save_extension_of(file);
    if (extension != save_extension)
        luaR::error(L, "Unknown save type: " + logging::bounded(extension));
}

} // namespace lua_emissions::detail
