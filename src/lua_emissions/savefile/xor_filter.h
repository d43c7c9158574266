#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_XOR_FILTER_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_XOR_FILTER_H

#include <boost/iostreams/filter/aggregate.hpp>

#include <string>
#include <vector>

namespace lua_emissions::savefile {

// Scrambles (and, being its own inverse, unscrambles) a whole stream: byte i
// becomes byte i XOR key[i mod key length]. It collects the stream in memory
// and transforms it in one pass when the stream closes, so nothing reaches
// the next stage before that. It keeps its own copy of the key.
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

} // namespace lua_emissions::savefile

#endif
