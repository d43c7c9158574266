// The XML form of a game, read into a new game as a saved game is: a bad
// form is an exception, which the saved-game loader reports; a crash, a
// sanitizer report, a hang or runaway memory is a fault.

#include "support/quiet.h"

#include "emissions/turn/history.h"
#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_form.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silence_warnings();
    // Card and dealer ids are kept as read, defined or not: no definitions
    // are needed to read a game.
    static const auto cards = std::make_shared<const emissions::card_map>();
    static const auto dealers = std::make_shared<const emissions::dealer_map>();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        emissions::xml_iarchive archive(in);
        emissions::read_history(archive, cards, dealers);
    } catch (const std::exception&) {
    }
    return 0;
}
