#include "lua_emissions/emissions_module.h"

#include "core/logging.h"
#include "luaR/boundary.h"
#include "luaR/frame_loan.h"
#include "luaR/lua_params.h"
#include "lua_emissions/detail/load_text.h"
#include "lua_emissions/detail/maps.h"
#include "lua_emissions/read.h"
#include "lua_emissions/saved_games.h"

namespace lua_emissions {

const char cards_registry_index = 0;
const char dealers_registry_index = 0;

namespace {

// The module's own functions are set one by one below; luaL_register only
// makes the table and records it as loaded.
const luaL_Reg emissions_f[] = {{nullptr, nullptr}};

// Upvalues of the opener.
constexpr int policies_upvalue = 1;
constexpr int scripts_upvalue = 2;
constexpr int save_upvalue = 3;

// The saved-game functions, each with the save folder as its upvalue.
const luaR::reg saved_game_functions[] = {
    luaR::reg::of<load::save_history>("save_history"),
    luaR::reg::of<load::load_history>("load_history"),
    luaR::reg::of<load::list_saves>("list_saves"),
    luaR::reg::of<load::delete_history>("delete_history"),
};

// The policies file's environment: `card` and `dealer` fill the module's
// `cards` and `dealers` tables (made here) and the private registry's maps; `version`
// sets the module's version. Nothing else, so the file reaches no library.
// Each reader ends with the loan, as the module is made.
void make_policies_environment(lua_State* L, const luaR::frame_loan& loan, int module)
{
    lua_newtable(L);
    const int environment = lua_gettop(L);
    const struct {
        const char* table;
        luaR::reg reader;
    } definitions[] = {
        {"cards", luaR::reg::of<read_card>("card")},
        {"dealers", luaR::reg::of<read_dealer>("dealer")},
    };
    for (const auto& d : definitions) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, module, d.table);
        loan.push_closure(L, d.reader, nullptr, 1);
        lua_setfield(L, environment, d.reader.name);
    }
    const luaR::reg version = luaR::reg::of<read_version>("version");
    loan.push_closure(L, version, nullptr);
    lua_setfield(L, environment, version.name);
}

// Loads and runs the policies file with the chunk's environment; the error
// of either goes on to the caller.
void run_policies(lua_State* L, int module)
{
    if (detail::load_text_file(L, luaR::string_at(L, lua_upvalueindex(policies_upvalue)).c_str()) != 0)
        lua_error(L);
    const luaR::frame_loan loan("module");
    make_policies_environment(L, loan, module);
    lua_setfenv(L, -2);
    luaR::call_script(L, 0, 0);
}

int open(lua_State* L)
{
    detail::make_card_map(L);
    detail::make_dealer_map(L);
    luaL_register(L, luaL_checkstring(L, 1), emissions_f);
    const int module = lua_gettop(L);

    lua_pushvalue(L, lua_upvalueindex(scripts_upvalue));
    lua_pushcclosure(L, luaR::boundary<new_history>, 1);
    lua_setfield(L, module, "new_history");
    for (const luaR::reg& f : saved_game_functions) {
        lua_pushvalue(L, lua_upvalueindex(save_upvalue));
        lua_pushcclosure(L, f.function, 1);
        lua_setfield(L, module, f.name);
    }

    try {
        run_policies(L, module);
    } catch (...) {
        // The incomplete module stays loaded (a later require returns it);
        // say so once, the message with all its bytes, then let the error
        // reach the script.
        const std::string message = lua_isstring(L, -1) ? luaR::string_at(L, -1) : "(no message)";
        VRDN_WARNING << "the emissions module is incomplete: " << logging::error_text(message);
        throw;
    }
    lua_settop(L, module);
    return 1;
}

} // namespace

void preload_module(lua_State* L, const char* name, const char* policies, const char* scripts, const char* save)
{
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushstring(L, policies);
    lua_pushstring(L, scripts);
    lua_pushstring(L, save);
    lua_pushcclosure(L, luaopen_emissions, 3);
    lua_setfield(L, -2, name);
    lua_pop(L, 2);
}

int luaopen_emissions(lua_State* L)
{
    return luaR::boundary<open>(L);
}

} // namespace lua_emissions
