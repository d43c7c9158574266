// achievements.cfg as the store reads it: any text gives entries, and what
// the writer makes of them reads back the same.

#include "support/quiet.h"

#include "achievements/progress_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silence_warnings();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const achievements::progress_map entries = achievements::read_progress(in);
    std::stringstream written;
    achievements::write_progress(written, entries);
    if (achievements::read_progress(written) != entries)
        std::abort();
    return 0;
}
