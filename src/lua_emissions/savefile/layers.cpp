#include "lua_emissions/savefile/detail/layers.h"

#include "lua_emissions/savefile/scramble_key.h"
#include "lua_emissions/savefile/xor_filter.h"

#include <boost/iostreams/filter/gzip.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace lua_emissions::savefile::detail {

namespace {

// The gzip decompressor, giving at most max_save_text bytes and noting the
// text of what it throws.
class noting_decompressor : public boost::iostreams::gzip_decompressor {
public:
    explicit noting_decompressor(std::shared_ptr<std::string> failure) : failure(std::move(failure)) {}

    template <class Source>
    std::streamsize read(Source& source, char* bytes, std::streamsize count)
    {
        try {
            const std::streamsize got = boost::iostreams::gzip_decompressor::read(source, bytes, count);
            if (got > 0 && (given += got) > max_save_text)
                throw std::length_error("saved game of more than " + std::to_string(max_save_text)
                                        + " bytes of text");
            return got;
        } catch (const std::exception& e) {
            *failure = e.what();
            throw;
        }
    }

private:
    std::shared_ptr<std::string> failure;
    std::streamsize given = 0;
};

} // namespace

void push_output_layers(boost::iostreams::filtering_ostream& out)
{
    out.push(boost::iostreams::gzip_compressor());
    out.push(basic_xor_filter(scramble_key()));
}

void push_input_layers(boost::iostreams::filtering_istream& in, std::shared_ptr<std::string> failure)
{
    in.push(noting_decompressor(std::move(failure)));
    in.push(basic_xor_filter(scramble_key()));
}

} // namespace lua_emissions::savefile::detail
