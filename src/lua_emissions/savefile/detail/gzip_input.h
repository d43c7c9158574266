#ifndef VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_GZIP_INPUT_H
#define VRDN_LUA_EMISSIONS_SAVEFILE_DETAIL_GZIP_INPUT_H

// The gzip layer of a file as it is read: zlib takes the gzip header,
// inflates the deflate stream and, at its end, checks the trailer (the
// CRC-32 and the length of the whole text); only then does the text end. So
// a reader that reads to the end has text whose bytes are whole. The first
// gzip member is the stream: the bytes after its trailer are never taken.
// (Boost's gzip decompressor checks the CRC-32 alone, and reads what follows
// the trailer as another member.)

#include <boost/iostreams/concepts.hpp>
#include <boost/iostreams/read.hpp>

#include <ios>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct z_stream_s;

namespace lua_emissions::savefile::detail {

// What the inflater throws where the stream is damaged: "<what> is damaged:
// <why>".
class damaged_stream : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One gzip member inflated a step at a time, its bytes handed in by whoever
// drives it. Whatever zlib refuses (a bad header, bad deflate data, a wrong
// CRC-32 or length), and bytes that end before the trailer does, throws
// damaged_stream.
class gzip_inflater {
public:
    // `what` names the stream in failures ("saved game").
    explicit gzip_inflater(std::string what);
    ~gzip_inflater();
    gzip_inflater(const gzip_inflater&) = delete;
    gzip_inflater& operator=(const gzip_inflater&) = delete;

    // Whether the next step needs more of the stream: every byte handed in
    // is taken, and neither the stream nor the member has ended.
    bool wants_input() const;
    // The room for those bytes: 4 KiB, so that a reader that stops early
    // has taken at most that much of the stream past what it needed.
    char* input() { return buffer.data(); }
    std::streamsize input_size() const { return static_cast<std::streamsize>(buffer.size()); }
    // `got` bytes of the stream were put at input(); less than one: the
    // stream has ended.
    void supply(std::streamsize got);

    // Inflates up to `count` (at least one) bytes of text into `bytes`: how
    // many, 0 when it wants input first, or -1 once the member has ended and its trailer
    // has been checked.
    std::streamsize inflate(char* bytes, std::streamsize count);

private:
    std::string what;
    std::unique_ptr<z_stream_s> stream;
    std::vector<char> buffer;
    bool input_ended = false;
    bool member_ended = false;
};

// The inflater as an input filter of a stream chain, which copies its
// filters: the copies share the one inflater.
class gzip_input : public boost::iostreams::multichar_input_filter {
public:
    explicit gzip_input(std::string what) : inflater(std::make_shared<gzip_inflater>(std::move(what))) {}

    template <class Source>
    std::streamsize read(Source& source, char* bytes, std::streamsize count)
    {
        for (;;) {
            if (inflater->wants_input())
                inflater->supply(boost::iostreams::read(source, inflater->input(), inflater->input_size()));
            if (const std::streamsize given = inflater->inflate(bytes, count); given != 0)
                return given;
        }
    }

private:
    std::shared_ptr<gzip_inflater> inflater;
};

} // namespace lua_emissions::savefile::detail

#endif
