#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_XOR_FILTER_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_XOR_FILTER_H

#include <boost/iostreams/char_traits.hpp>
#include <boost/iostreams/concepts.hpp>
#include <boost/iostreams/filter/aggregate.hpp>
#include <boost/iostreams/read.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace lua_emissions::savefile {

// Byte i of a stream, scrambled (or unscrambled: the step is its own
// inverse), is byte i XOR key[i mod key length]. This scrambles `count`
// bytes in place that stand at `position` in their stream; `key` must not be
// empty.
void scramble_at(const std::string& key, std::size_t position, char* bytes, std::size_t count);

// Scrambles a whole stream on its way to a file. It collects the stream in
// memory and transforms it in one pass when the stream closes, so nothing
// reaches the next stage before that. It keeps its own copy of the key.
class basic_xor_filter : public boost::iostreams::aggregate_filter<char> {
public:
    // `key` must not be empty.
    explicit basic_xor_filter(std::string key);

    // The transformation alone: `input` scrambled, appended to `output`.
    static void apply(const std::string& key, const std::vector<char>& input, std::vector<char>& output);

private:
    void do_filter(const vector_type& src, vector_type& dest) override;

    std::string key;
};

// Unscrambles a file on its way to the reader as the reader asks for it:
// each byte is taken from the source only when it is needed, so a reader
// that stops early leaves the rest of the file unread. It keeps its own copy
// of the key.
class xor_input_filter : public boost::iostreams::multichar_input_filter {
public:
    // `key` must not be empty.
    explicit xor_input_filter(std::string key);

    template <class Source>
    std::streamsize read(Source& source, char* bytes, std::streamsize count)
    {
        const std::streamsize got = boost::iostreams::read(source, bytes, count);
        if (got > 0) {
            scramble_at(key, position, bytes, static_cast<std::size_t>(got));
            position += static_cast<std::size_t>(got);
        }
        return got;
    }

private:
    std::string key;
    std::size_t position = 0;
};

} // namespace lua_emissions::savefile

#endif
