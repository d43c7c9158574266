#include "luaR/detail/collector_pacing.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace luaR::detail {
namespace {

// The heads of Lua 5.1.5's lua_State and global_State (lstate.h), up to the
// collector's pacing fields; lu_mem is size_t there.
struct global_head {
    void* string_hash;
    std::uint32_t string_count;
    int string_size;
    lua_Alloc frealloc;
    void* ud;
    unsigned char currentwhite;
    unsigned char gcstate;
    int sweepstrgc;
    void* rootgc;
    void* sweepgc;
    void* gray;
    void* grayagain;
    void* weak;
    void* tmudata;
    char* buffer;
    std::size_t buffer_used;
    std::size_t buffer_size;
    std::size_t GCthreshold;
    std::size_t totalbytes;
    std::size_t estimate;
    std::size_t gcdept;
    int gcpause;
    int gcstepmul;
};

struct state_head {
    void* next;
    unsigned char tt;
    unsigned char marked;
    unsigned char status;
    void* top;
    void* base;
    global_head* l_G;
};

global_head& global_of(lua_State* L)
{
    return *reinterpret_cast<state_head*>(L)->l_G;
}

// Whether the layout above is that of the Lua library the program runs on:
// -1 until a state has been checked. The layout is the library's, so one
// check answers for every state.
std::atomic<int> layout_known{-1};

bool layout_matches(lua_State* L)
{
    const global_head& g = global_of(L);
    void* ud = nullptr;
    const lua_Alloc allocator = lua_getallocf(L, &ud);
    if (g.frealloc != allocator || g.ud != ud)
        return false;
    const std::size_t in_use =
        std::size_t(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + std::size_t(lua_gc(L, LUA_GCCOUNTB, 0));
    if (g.totalbytes != in_use)
        return false;
    // The pacing parameters, read by setting them to what they are.
    const int pause = lua_gc(L, LUA_GCSETPAUSE, 0);
    lua_gc(L, LUA_GCSETPAUSE, pause);
    const int stepmul = lua_gc(L, LUA_GCSETSTEPMUL, 0);
    lua_gc(L, LUA_GCSETSTEPMUL, stepmul);
    return g.gcpause == pause && g.gcstepmul == stepmul;
}

} // namespace

bool collector_threshold::known(lua_State* L)
{
    int known = layout_known.load(std::memory_order_relaxed);
    if (known < 0) {
        known = layout_matches(L) ? 1 : 0;
        layout_known.store(known, std::memory_order_relaxed);
    }
    return known == 1;
}

std::size_t collector_threshold::get(lua_State* L)
{
    return global_of(L).GCthreshold;
}

void collector_threshold::set(lua_State* L, std::size_t threshold)
{
    global_of(L).GCthreshold = threshold;
}

std::size_t collector_threshold::in_use(lua_State* L)
{
    return global_of(L).totalbytes;
}

// LUA_GCSTOP's threshold (MAX_LUMEM).
const std::size_t collector_threshold::stopped_threshold = std::numeric_limits<std::size_t>::max() - 2;

} // namespace luaR::detail
