/*
 * Builds the byte chains beneath the XML archive. Writing pushes a counter that refuses text past
 * save_text_limit(), boost's gzip compressor and the scrambler. Reading pushes a decompressor that
 * counts the text it hands on and notes failures, the unscrambler, and a source that caps the
 * bytes taken from the file. Both reading layers share one input_limits, so a caller writing
 * through the returned pointer widens both caps at once, while each layer keeps its own running
 * count.
 */
#include "lua_emissions/savefile/detail/layers.h"

#include "lua_emissions/savefile/detail/gzip_input.h"
#include "lua_emissions/savefile/scramble_key.h"
#include "lua_emissions/savefile/text_limit.h"
#include "lua_emissions/savefile/xor_filter.h"

#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/operations.hpp>

#include <algorithm>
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
        // taken accumulates across calls: with a limit of 100, writes of 60 and then 50 fail on
        // the second.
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

// The gzip layer, giving at most the limit's text and noting what it throws.
class noting_decompressor : public gzip_input {
public:
    noting_decompressor(std::shared_ptr<input_failure> failure, const char* stream,
                        std::shared_ptr<const input_limits> limits)
        : gzip_input(stream), failure(std::move(failure)), limits(std::move(limits))
    {
    }

    template <class Source>
    std::streamsize read(Source& source, char* bytes, std::streamsize count)
    {
        try {
            const std::streamsize got = gzip_input::read(source, bytes, count);
            // Only positive counts add, so the -1 at the end leaves given alone; a read that
            // passes the limit throws instead of returning its bytes.
            if (got > 0 && (given += got) > limits->text)
                throw std::length_error(limits->what + (" of " + bytes_of_text(limits->text)));
            return got;
        } catch (const damaged_stream& e) {
            *failure = {e.what(), true};
            throw;
        } catch (const std::exception& e) {
            *failure = {e.what(), false};
            throw;
        }
    }

private:
    std::shared_ptr<input_failure> failure;
    std::shared_ptr<const input_limits> limits;
    std::streamsize given = 0;
};

// The bytes of a file, at most the limit's (none when it is 0): asked for
// more, it fails.
class capped_file {
public:
    using char_type = char;
    using category = boost::iostreams::source_tag;

    capped_file(std::istream& file, std::shared_ptr<const input_limits> limits)
        : file(&file), limits(std::move(limits))
    {
    }

    std::streamsize read(char* bytes, std::streamsize count)
    {
        // A cap of 0 reads freely. Otherwise count is cut to what remains, and a call made once
        // the cap is reached throws rather than reporting the end, so a header reader needing more
        // fails instead of seeing a cut file.
        if (const std::streamsize cap = limits->file; cap > 0) {
            if (taken >= cap)
                throw std::length_error(limits->what +
                                        (" past the first " + std::to_string(cap) + " bytes of the file"));
            count = std::min(count, cap - taken);
        }
        // Reading through the buffer leaves the istream's state flags untouched; -1 is returned
        // only when nothing came.
        const std::streamsize got = file->rdbuf()->sgetn(bytes, count);
        taken += got;
        return got > 0 ? got : -1;
    }

private:
    std::istream* file;
    std::shared_ptr<const input_limits> limits;
    std::streamsize taken = 0;
};

} // namespace

void push_output_layers(boost::iostreams::filtering_ostream& out, std::shared_ptr<std::string> failure)
{
    out.push(counting_filter(std::move(failure)));
    out.push(boost::iostreams::gzip_compressor());
    out.push(basic_xor_filter(scramble_key()));
}

std::shared_ptr<input_limits> push_input_layers(boost::iostreams::filtering_istream& in, std::istream& file,
                                                std::shared_ptr<input_failure> failure, const char* stream,
                                                const input_limits& limits)
{
    auto kept = std::make_shared<input_limits>(limits);
    in.push(noting_decompressor(std::move(failure), stream, kept));
    in.push(xor_input_filter(scramble_key()));
    in.push(capped_file(file, kept));
    return kept;
}

} // namespace lua_emissions::savefile::detail
