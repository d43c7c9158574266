/*
 * Applies a repeating-key XOR to saved-game bytes. scramble_at picks each key byte from the byte's
 * position in the stream, so that pieces of one stream can be processed separately. Both filters
 * refuse an empty key when they are built.
 */
#include "lua_emissions/savefile/xor_filter.h"

#include <stdexcept>
#include <utility>

namespace lua_emissions::savefile {

namespace {

std::string usable_key(std::string key)
{
    if (key.empty())
        throw std::invalid_argument("the scramble key is empty");
    return key;
}

} // namespace

void scramble_at(const std::string& key, std::size_t position, char* bytes, std::size_t count)
{
    const std::size_t length = key.size();
    // Starting at position % length lines up a chunk that begins mid-stream: with a 5-byte key, a
    // chunk at position 12 uses key[2], key[3], key[4], then wraps to key[0].
    for (std::size_t i = 0, k = position % length; i < count; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ key[k]);
        if (++k == length)
            k = 0;
    }
}

basic_xor_filter::basic_xor_filter(std::string key) : key(usable_key(std::move(key))) {}

void basic_xor_filter::apply(const std::string& key, const std::vector<char>& input, std::vector<char>& output)
{
    // Scrambling starts at position 0 because the buffered input is the whole stream.
    const std::size_t start = output.size();
    output.insert(output.end(), input.begin(), input.end());
    scramble_at(key, 0, output.data() + start, input.size());
}

void basic_xor_filter::do_filter(const vector_type& src, vector_type& dest)
{
    apply(key, src, dest);
}

xor_input_filter::xor_input_filter(std::string key) : key(usable_key(std::move(key))) {}

} // namespace lua_emissions::savefile
