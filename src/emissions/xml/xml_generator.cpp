#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_containers.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace emissions::xml_detail {

std::string generator_state(const std::minstd_rand& generator)
{
    // The engine writes its state as one decimal number.
    std::ostringstream text;
    text << generator;
    return text.str();
}

void set_generator_state(std::minstd_rand& generator, const std::string& text)
{
    std::uint64_t state = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, state, 10);
    if (text.empty() || error != std::errc() || end != last || state < 1 || state >= std::minstd_rand::modulus)
        throw xml_form_error("random generator state \"" + text + "\" is not a number from 1 to 2147483646");
    // Below the modulus and not 0, seeding sets the state to the number itself.
    generator.seed(static_cast<std::minstd_rand::result_type>(state));
}

} // namespace emissions::xml_detail
