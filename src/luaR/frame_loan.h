#ifndef VRDN_LUAR_FRAME_LOAN_H
#define VRDN_LUAR_FRAME_LOAN_H

// Closures that an engine function hands to script code it runs (the readers
// of a data file), bound to objects of that function's own frame: the game
// or module being made. A script can keep such a closure past the frame (a
// finaliser or a hook that runs during the data file stores it), so the
// closure never holds the object itself: its upvalue 1 is a token, a full
// userdata with a weak reference to the loan, and the loan ends with the
// frame that owns it, also when an error leaves that frame. Afterwards the
// closure raises a Lua error instead of reaching the object:
//
//     emissions::globe start;
//     const luaR::frame_loan loan("game");
//     loan.push_closure(L, luaR::reg::of<read_globe>("globe"), &start);
//     ...                                           // the data file runs
//
//     int read_globe(lua_State* L)
//     {
//         auto& g = luaR::lent<emissions::globe>(L); // or "globe called after its game was made"
//
// Nothing is done as the loan ends (no Lua call, which could fail while an
// error unwinds the frame): the tokens find it gone when next asked.

#include "luaR/boundary.h"

#include <lua.hpp>

#include <memory>

namespace luaR {

class frame_loan {
public:
    // `made`: what the frame makes, as its closures' refusal names it.
    explicit frame_loan(const char* made);

    frame_loan(const frame_loan&) = delete;
    frame_loan& operator=(const frame_loan&) = delete;

    // Pushes a closure of `function`, as the script calls it by its name:
    // upvalue 1 a token lending `object` (null for a closure that only has
    // to end with the frame), then the `upvalues` values on top of the
    // stack, which it pops as lua_pushcclosure does.
    void push_closure(lua_State* L, const reg& function, void* object, int upvalues = 0) const;

private:
    const char* made;
    // Held only here; the tokens hold weak references.
    std::shared_ptr<const char> alive;
};

// Inside a closure that a frame_loan pushed: the object it lends (null when
// it lends none) while the frame runs; afterwards the Lua error
// "<name> called after its <made> was made". A closure that a script's
// finaliser kept past its own collection raises "a reader called after it
// was collected".
void* lent_object(lua_State* L);

template <class T>
T& lent(lua_State* L)
{
    return *static_cast<T*>(lent_object(L));
}

} // namespace luaR

#endif
