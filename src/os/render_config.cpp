/*
 * Names the rendering engine's video options and turns their text values into a full-screen flag
 * and a width and height, with 1024 x 768 when a mode does not parse.
 */
#include "os/render_config.h"

#include "core/logging.h"

#include <sstream>

namespace os {

std::string get_config_resolution_string()
{
    return "Video Mode";
}

std::string get_config_fullscreen_string()
{
    return "Full Screen";
}

bool get_config_fullscreen(const std::string& value)
{
    return value == "Yes";
}

video_mode get_config_resolution(const std::string& value)
{
    std::istringstream in(value);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    char separator = 0;
    // For "800 x 600 @ 32-bit colour" this reads 800, the 'x' and 600; the '@' then leads to
    // reading 32, and the rest stays unread.
    bool parsed = static_cast<bool>(in >> width >> separator >> height);
    // A colour depth may follow ("@ 32-bit colour"); it is read and dropped.
    std::uint32_t depth = 0;
    if (parsed && in >> separator)
        parsed = static_cast<bool>(in >> depth);
    if (!parsed) {
        VRDN_WARNING << "Could not parse video mode string '" << logging::excerpt(value) << "'";
        return {1024, 768};
    }
    return {width, height};
}

std::string ogre_rendersystem_name()
{
    return "RenderSystem_GL";
}

} // namespace os
