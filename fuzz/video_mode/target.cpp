// The video-mode value of ogre.cfg: any text gives a size, a bad one with a
// warning; nothing may escape.

#include "support/quiet.h"

#include "os/render_config.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silence_warnings();
    os::get_config_resolution(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
