/*
 * Drives zlib's inflate over one gzip member, a step at a time. The inflater owns a z_stream and a
 * 4 KiB input buffer. The caller refills that buffer through supply whenever wants_input says so.
 * inflate turns zlib's status into a count of text bytes, 0 when more input is needed, or -1 at
 * the member's end. Refusals become damaged_stream carrying the stream's name, except memory
 * failures, which become std::bad_alloc.
 */
#include "lua_emissions/savefile/detail/gzip_input.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace lua_emissions::savefile::detail {

namespace {

// zlib's window of 15 bits, plus 16: a gzip header and trailer around it.
constexpr int gzip_window_bits = 15 + 16;

constexpr std::size_t input_bytes = 4096;

} // namespace

gzip_inflater::gzip_inflater(std::string what)
    : what(std::move(what)), stream(std::make_unique<z_stream>()), buffer(input_bytes)
{
    // inflateInit2 expects the z_stream's allocator and input fields zeroed, which make_unique's
    // value-initialisation gives.
    switch (inflateInit2(stream.get(), gzip_window_bits)) {
    case Z_OK:
        return;
    case Z_MEM_ERROR:
        throw std::bad_alloc();
    default:
        throw std::runtime_error("zlib cannot start inflating");
    }
}

gzip_inflater::~gzip_inflater()
{
    inflateEnd(stream.get());
}

bool gzip_inflater::wants_input() const
{
    return stream->avail_in == 0 && !input_ended && !member_ended;
}

void gzip_inflater::supply(std::streamsize got)
{
    if (got < 1) {
        input_ended = true;
        return;
    }
    stream->next_in = reinterpret_cast<Bytef*>(buffer.data());
    stream->avail_in = static_cast<uInt>(got);
}

std::streamsize gzip_inflater::inflate(char* bytes, std::streamsize count)
{
    if (member_ended)
        return -1;
    // The clamp keeps a count beyond uInt's range from wrapping in avail_out, so one step gives at
    // most uInt's maximum.
    const auto room = static_cast<uInt>(std::min<std::streamsize>(count, std::numeric_limits<uInt>::max()));
    stream->next_out = reinterpret_cast<Bytef*>(bytes);
    stream->avail_out = room;
    const int status = ::inflate(stream.get(), Z_NO_FLUSH);
    const std::streamsize given = room - stream->avail_out;
    const auto damaged = [this](const std::string& why) { return damaged_stream(what + " is damaged: " + why); };
    switch (status) {
    // The step that reaches the trailer may give no bytes; -1 then tells the reader the text has
    // ended rather than asking for input.
    case Z_STREAM_END:
        member_ended = true;
        return given > 0 ? given : -1;
    case Z_OK:
        return given;
    case Z_BUF_ERROR:
        // No progress: every byte handed in is taken.
        if (input_ended)
            throw damaged("the file ends within its compressed stream");
        // The read loop supplies more bytes before calling again.
        return 0;
    case Z_MEM_ERROR:
        throw std::bad_alloc();
    default:
        throw damaged(stream->msg ? stream->msg : "zlib error " + std::to_string(status));
    }
}

} // namespace lua_emissions::savefile::detail
