#ifndef VRDN_FUZZ_SUPPORT_DEMO_GAME_H
#define VRDN_FUZZ_SUPPORT_DEMO_GAME_H

#include "emissions/turn/history.h"

namespace fuzz {

// A new game of the demo mission, played with the cards and dealers of the
// package's policies file (from the source tree's demo data). Throws
// std::runtime_error when the scripts fail.
emissions::history demo_game();

} // namespace fuzz

#endif
