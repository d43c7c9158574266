#ifndef VRDN_EMISSIONS_TURN_DRAWS_H
#define VRDN_EMISSIONS_TURN_DRAWS_H

// The two kinds of random draw that rules make from a globe's generator. Each
// step of the generator yields a state in 1 to 2147483646; a draw uses the
// state less one.

#include <random>

namespace emissions {

// The number of distinct draws less one: the largest state less one.
inline constexpr unsigned draw_span = 2147483645u;

// One step: true with the chance p. It holds when p × 2147483645 exceeds the
// drawn value, so p above 1 always holds, and p at or below 0 or NaN never
// does; every call consumes its step.
inline bool chance_draw(std::minstd_rand& rgen, double p)
{
    const auto x = rgen() - 1;
    return p * static_cast<double>(draw_span) > static_cast<double>(x);
}

// A uniform choice of 0 to n - 1 (n at least 1) by rejection: the drawn
// value over 2147483645 / n, drawn again while that lies beyond n - 1. Every
// rejected step is consumed.
inline unsigned uniform_draw(std::minstd_rand& rgen, unsigned n)
{
    const unsigned width = draw_span / n;
    for (;;) {
        const auto k = (rgen() - 1) / width;
        if (k <= n - 1)
            return static_cast<unsigned>(k);
    }
}

} // namespace emissions

#endif
