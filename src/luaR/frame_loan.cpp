#include "luaR/frame_loan.h"

#include "luaR/userdata.h"

namespace luaR {
namespace {

// The block of a closure's upvalue 1. The texts are the static names of the
// function and of what its frame makes.
struct token {
    std::weak_ptr<const char> frame;
    void* object;
    const char* name;
    const char* made;
};

} // namespace

frame_loan::frame_loan(const char* made)
    : made(made), alive(std::make_shared<const char>())
{
}

// Each token has a metatable of its own, kept nowhere else, so no script
// can reach it (the debug library does not reach a C closure's upvalues)
// or give it to a userdata of its own. The metatable is made before the
// token is built, so nothing is left unowned when a step fails.
void frame_loan::push_closure(lua_State* L, const reg& function, void* object, int upvalues) const
{
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, gc<token>);
    lua_setfield(L, -2, "__gc");
    new_userdata<token>(L, token{alive, object, function.name, made});
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    lua_insert(L, -1 - upvalues);
    lua_pushcclosure(L, function.function, upvalues + 1);
}

void* lent_object(lua_State* L)
{
    // Null once the token's finaliser has run: a finaliser of the script that
    // the same collection finds unreachable can keep the closure after it,
    // also as the state closes.
    const token* lent = to_userdata<token>(L, lua_upvalueindex(1));
    if (!lent)
        luaL_error(L, "a reader called after it was collected");
    if (lent->frame.expired())
        luaL_error(L, "%s called after its %s was made", lent->name, lent->made);
    return lent->object;
}

} // namespace luaR
