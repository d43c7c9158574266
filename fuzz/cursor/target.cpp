// A ".cur" file as the cursor setter reads it: a bad file is a
// std::system_error that the setter reports by warning; anything else that
// escapes, or an image whose pixels do not fill its size, is a fault.

#include "support/quiet.h"

#include "os/cursor_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silence_warnings();
    try {
        const os::cursor_image image = os::parse_cursor(std::string(reinterpret_cast<const char*>(data), size));
        if (image.pixels.size() != std::size_t{image.width} * image.height || image.xhot >= image.width
            || image.yhot >= image.height)
            std::abort();
    } catch (const std::system_error&) {
    }
    return 0;
}
