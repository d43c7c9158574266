#ifndef VRDN_LUAR_LUA_NUMBER_H
#define VRDN_LUAR_LUA_NUMBER_H

#include <cmath>
#include <cstdint>

namespace luaR {

// A Lua number as an unsigned 32-bit value: the fraction dropped, the result
// taken modulo 2^32 (so -1 gives 4294967295). NaN and values beyond the
// 64-bit range give 0 rather than undefined behaviour.
inline std::uint32_t to_uint32(double value)
{
    if (!(std::fabs(value) < 9.2e18))
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

// A Lua number as an unsigned 64-bit value, the fraction dropped (negative
// numbers wrap). NaN and values beyond the 64-bit range give 0.
inline std::uint64_t to_uint64(double value)
{
    if (value >= 0 && value < 18446744073709551616.0)
        return static_cast<std::uint64_t>(value);
    if (value < 0 && value > -9223372036854775808.0)
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    return 0;
}

} // namespace luaR

#endif
