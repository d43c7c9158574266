#ifndef VRDN_LUAR_DETAIL_COLLECTOR_PACING_H
#define VRDN_LUAR_DETAIL_COLLECTOR_PACING_H

// The collector's threshold of a Lua 5.1 state: the bytes in use at which its
// next collection step runs. Lua 5.1 has no call that reads it back, and
// LUA_GCRESTART sets it to the bytes in use, so that a hold of the collector
// released through the API takes a step at the next allocation (and, between
// cycles, starts a new cycle). To put the threshold back where Lua's own
// pacing had it, this reads and writes it in the state itself, at the place
// Lua 5.1.5 keeps it; that place is checked against what the API tells of
// the same state (its allocator, bytes in use and pacing parameters) before
// it is used, and without that check passing the threshold is never touched.

#include <lua.hpp>

#include <cstddef>

namespace luaR::detail {

class collector_threshold {
public:
    // Whether the threshold of `L`'s state can be read and written here:
    // checked on the first state asked, for the library.
    static bool known(lua_State* L);

    // The threshold, and the bytes in use; only where `known`.
    static std::size_t get(lua_State* L);
    static void set(lua_State* L, std::size_t threshold);
    static std::size_t in_use(lua_State* L);

    // The threshold of a stopped collector (LUA_GCSTOP's), and whether a
    // threshold is that.
    static const std::size_t stopped_threshold;
    static bool stopped(std::size_t threshold) { return threshold >= stopped_threshold; }
};

} // namespace luaR::detail

#endif
