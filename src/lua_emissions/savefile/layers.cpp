#include "lua_emissions/savefile/detail/layers.h"

#include "lua_emissions/savefile/scramble_key.h"
#include "lua_emissions/savefile/text_limit.h"
#include "lua_emissions/savefile/xor_filter.h"

#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/operations.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace lua_emissions::savefile::detail {

namespace {

std::string bytes_of_text(std::streamsize limit)
{
    return "more than " + std::to_string(limit) + " bytes of text";
}

// Counts the text on its way to the compressor, refusing it past the limit.
class counting_filter : public boost::iostreams::multichar_output_filter {
public:
    explicit counting_filter(std::shared_ptr<std::string> failure) : failure(std::move(failure)) {}

    template <class Sink>
    std::streamsize write(Sink& sink, const char* bytes, std::streamsize count)
    {
        if ((taken += count) > limit) {
            *failure = "the game is too large to save: " + bytes_of_text(limit);
            throw std::length_error(*failure);
        }
        return boost::iostreams::write(sink, bytes, count);
    }

private:
    std::shared_ptr<std::string> failure;
    std::streamsize limit = save_text_limit();
    std::streamsize taken = 0;
};

// The gzip decompressor, giving at most the limit's bytes and noting the
// text of what it throws.
class noting_decompressor : public boost::iostreams::gzip_decompressor {
public:
    explicit noting_decompressor(std::shared_ptr<std::string> failure) : failure(std::move(failure)) {}

    template <class Source>
    std::streamsize read(Source& source, char* bytes, std::streamsize count)
    {
        try {
            const std::streamsize got = boost::iostreams::gzip_decompressor::read(source, bytes, count);
            if (got > 0 && (given += got) > limit)
                throw std::length_error("saved game of " + bytes_of_text(limit));
            return got;
        } catch (const std::exception& e) {
            *failure = e.what();
            throw;
        }
    }

private:
    std::shared_ptr<std::string> failure;
    std::streamsize limit = save_text_limit();
    std::streamsize given = 0;
};

} // namespace

void push_output_layers(boost::iostreams::filtering_ostream& out, std::shared_ptr<std::string> failure)
{
    out.push(counting_filter(std::move(failure)));
    out.push(boost::iostreams::gzip_compressor());
    out.push(basic_xor_filter(scramble_key()));
}

void push_input_layers(boost::iostreams::filtering_istream& in, std::shared_ptr<std::string> failure)
{
    in.push(noting_decompressor(std::move(failure)));
    in.push(xor_input_filter(scramble_key()));
}

} // namespace lua_emissions::savefile::detail
