#include "lua_emissions/savefile/xor_filter.h"

#include <stdexcept>
#include <utility>

namespace lua_emissions::savefile {

basic_xor_filter::basic_xor_filter(std::string key) : key(std::move(key))
{
    if (this->key.empty())
        throw std::invalid_argument("the scramble key is empty");
}

void basic_xor_filter::apply(const std::string& key, const std::vector<char>& input, std::vector<char>& output)
{
    output.reserve(output.size() + input.size());
    const std::size_t length = key.size();
    for (std::size_t i = 0, k = 0; i < input.size(); ++i) {
        output.push_back(static_cast<char>(input[i] ^ key[k]));
        if (++k == length)
            k = 0;
    }
}

void basic_xor_filter::do_filter(const vector_type& src, vector_type& dest)
{
    apply(key, src, dest);
}

} // namespace lua_emissions::savefile
