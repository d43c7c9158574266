// settings.cfg as the shell reads it: any text gives the store of the eight
// keys, and the reader reports a bad file by warning, so an exception that
// escapes it is a fault.

#include "support/quiet.h"

#include "frontend/shell/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silence_warnings();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    settings::variables.clear();
    // A file in a folder that does not exist: a text that cannot be parsed
    // is moved aside by name, and that fails without touching any file.
    settings::init_settings("/nonexistent-vrdn-folder/settings.cfg", in);
    if (!settings::loaded || settings::variables.size() != 8)
        std::abort();
    return 0;
}
