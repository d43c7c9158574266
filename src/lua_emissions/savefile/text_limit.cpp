#include "lua_emissions/savefile/text_limit.h"

#include <atomic>

namespace lua_emissions::savefile {

namespace {

std::atomic<std::streamsize> limit{default_save_text_limit};

} // namespace

std::streamsize save_text_limit()
{
    return limit.load();
}

std::streamsize set_save_text_limit(std::streamsize bytes)
{
    return limit.exchange(bytes);
}

std::streamsize save_file_limit()
{
    // deflateBound() for a window of 15 bits and a memory level of 8: stored
    // blocks at worst, 5 bytes of each block's head per 16 KiB or so, and the
    // end of the deflate stream; then the 10 bytes of the gzip header and the
    // 8 of its trailer.
    const std::streamsize text = save_text_limit();
    constexpr std::streamsize gzip_frame = 10 + 8;
    return text + (text >> 12) + (text >> 14) + (text >> 25) + 7 + gzip_frame;
}

} // namespace lua_emissions::savefile
