#ifndef VRDN_TESTS_LUA_EMISSIONS_SAVE_BYTES_H
#define VRDN_TESTS_LUA_EMISSIONS_SAVE_BYTES_H

// The layers of a saved file taken apart and put together by hand, for tests
// that look inside a file or forge one.

#include "emissions/turn/history.h"
#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_form.h"
#include "lua_emissions/savefile/scramble_key.h"
#include "lua_emissions/savefile/text_limit.h"
#include "lua_emissions/savefile/xor_filter.h"

#include <boost/iostreams/copy.hpp>
#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/filtering_stream.hpp>
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace save_bytes {

inline std::string scramble(const std::string& bytes, const std::string& key = lua_emissions::savefile::scramble_key())
{
    std::vector<char> out;
    lua_emissions::savefile::basic_xor_filter::apply(key, std::vector<char>(bytes.begin(), bytes.end()), out);
    return std::string(out.begin(), out.end());
}

inline std::string gzip(const std::string& text)
{
    std::ostringstream out;
    {
        boost::iostreams::filtering_ostream chain;
        chain.push(boost::iostreams::gzip_compressor());
        chain.push(out);
        chain << text;
    }
    return out.str();
}

inline std::string gunzip(const std::string& bytes)
{
    std::istringstream in(bytes);
    boost::iostreams::filtering_istream chain;
    chain.push(boost::iostreams::gzip_decompressor());
    chain.push(in);
    std::ostringstream out;
    boost::iostreams::copy(chain, out);
    return out.str();
}

// The XML text of a saved file, and a saved file of an XML text.
inline std::string text_of_file(const std::string& bytes)
{
    return gunzip(scramble(bytes));
}

inline std::string file_of_text(const std::string& text)
{
    return scramble(gzip(text));
}

// The text of a saved file written with the default gzip header (10 bytes),
// inflated to the end of its deflate data without a look at the trailer:
// what a reader that trusts the deflate data alone would take. None when the
// deflate data does not inflate to its end within `limit` bytes of text.
inline std::optional<std::string> text_ignoring_trailer(const std::string& bytes, std::size_t limit)
{
    std::string deflated = scramble(bytes);
    constexpr std::size_t gzip_header = 10;
    if (deflated.size() < gzip_header)
        return std::nullopt;
    deflated.erase(0, gzip_header);
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(deflated.data());
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string text;
    text.reserve(limit);
    char chunk[1 << 14];
    int status = Z_OK;
    while (status == Z_OK && text.size() <= limit) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || text.size() > limit)
        return std::nullopt;
    return text;
}

// The game's XML form alone, for comparing two games whole.
inline std::string history_text(const emissions::history& game)
{
    std::ostringstream out;
    {
        emissions::xml_oarchive ar(out);
        emissions::write_history(ar, game);
    }
    return out.str();
}

// `text` with its first occurrence of `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A stream buffer over bytes that counts what its reader takes, handing them
// out 512 at a time.
class counting_buffer : public std::streambuf {
public:
    explicit counting_buffer(const std::string& bytes) : bytes(bytes) {}

    std::size_t served = 0;

private:
    int_type underflow() override
    {
        if (served == bytes.size())
            return traits_type::eof();
        const std::size_t count = std::min<std::size_t>(512, bytes.size() - served);
        char* first = const_cast<char*>(bytes.data()) + served;
        setg(first, first, first + count);
        served += count;
        return traits_type::to_int_type(*first);
    }

    const std::string& bytes;
};

// Another limit on a save's text for the life of the object.
class ScopedTextLimit {
public:
    explicit ScopedTextLimit(std::streamsize bytes) : saved(lua_emissions::savefile::set_save_text_limit(bytes)) {}
    ~ScopedTextLimit() { lua_emissions::savefile::set_save_text_limit(saved); }
    ScopedTextLimit(const ScopedTextLimit&) = delete;
    ScopedTextLimit& operator=(const ScopedTextLimit&) = delete;

private:
    std::streamsize saved;
};

} // namespace save_bytes

#endif
