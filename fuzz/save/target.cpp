// A saved game's bytes as load_history reads them (unscrambling, gzip, the
// header record, then the game, checked, then the gzip stream to its
// trailer) and as list_saves reads them (the header record alone). Both
// report a bad file by exception; a crash, a sanitizer report, a hang or
// runaway memory is a fault.

#include "support/demo_game.h"
#include "support/quiet.h"

#include "emissions/turn/history.h"
#include "lua_emissions/savefile/save_format.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silence_warnings();
    // The card and dealer maps of the demo mission, made once per process;
    // the game keeps them alive for the maps' pointers.
    static const auto demo = std::make_shared<const emissions::history>(fuzz::demo_game());
    static const emissions::history::card_map_ptr cards(demo, &demo->cards());
    static const emissions::history::dealer_map_ptr dealers(demo, &demo->dealers());

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        std::istringstream in(bytes);
        lua_emissions::savefile::read_save(in, cards, dealers);
    } catch (const std::exception&) {
    }
    try {
        std::istringstream in(bytes);
        lua_emissions::savefile::read_save_metadata(in);
    } catch (const std::exception&) {
    }
    return 0;
}
