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

} // namespace lua_emissions::savefile
