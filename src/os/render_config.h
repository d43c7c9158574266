#ifndef VRDN_OS_RENDER_CONFIG_H
#define VRDN_OS_RENDER_CONFIG_H

#include <cstdint>
#include <string>
#include <utility>

namespace os {

// A display size: width then height, in pixels.
using video_mode = std::pair<std::uint32_t, std::uint32_t>;

// The rendering engine's option names for the video mode and full screen.
std::string get_config_resolution_string();
std::string get_config_fullscreen_string();

// True exactly for "Yes" (case-sensitive).
bool get_config_fullscreen(const std::string& value);

// The size in a video-mode value: "W x H @ D-bit colour" or, as OpenGL lists
// its modes, "W x H". A value that does not parse is logged and gives 1024 x 768.
video_mode get_config_resolution(const std::string& value);

// The file name (without extension) of the render-system plug-in.
std::string ogre_rendersystem_name();

} // namespace os

#endif
