/*
 * Prepares the render system's configuration. set_ogre_config_defaults writes defaults into the
 * render system's own option map, and restore_ogre_config then lays the stored file over them.
 * check_ogre_config_defaults checks the result, and populate_window_vars derives the window's
 * size, mode and FSAA from it. config_value_refusal predicts whether the engine's configuration
 * file could carry a value back unchanged. It rebuilds the file's size from the option map.
 */
#include "frontend/shell/window/ogre_config.h"

#include "core/logging.h"
#include "os/read_file.h"
#include "os/x11/screen.h"

#include <OGRE/OgreRenderSystem.h>
#include <OGRE/OgreRoot.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// OpenGL lists its modes as "W x H", with no colour depth: then every mode
// counts as one of 32-bit colour.
bool lists_depths(const Ogre::StringVector& modes)
{
    // One mode with an '@' is enough for the whole list to count as naming depths.
    return std::any_of(modes.begin(), modes.end(),
                       [](const Ogre::String& mode) { return mode.find('@') != Ogre::String::npos; });
}

void set_immutable(Ogre::ConfigOptionMap& options, const char* name, const char* value)
{
    // An option the render system lacks is left alone, so these two defaults apply only where they
    // exist.
    const auto option = options.find(name);
    if (option == options.end())
        return;
    option->second.immutable = true;
    option->second.currentValue = value;
}

} // namespace

Ogre::ConfigOptionMap& options_of(Ogre::RenderSystem& system)
{
    // The engine hands out its map read-only, but the map is the render
    // system's own (not a const object), and changing its records in place is
    // how the defaults reach what the engine saves.
    return const_cast<Ogre::ConfigOptionMap&>(system.getConfigOptions());
}

void apply_config_defaults(Ogre::ConfigOptionMap& options, os::video_mode screen)
{
    // A value the render system does not offer (a damaged or hand-edited
    // configuration) would fail the check again at every start.
    for (auto& entry : options) {
        Ogre::ConfigOption& option = entry.second;
        const auto& values = option.possibleValues;
        // Options with an empty list of possible values are free text and are left as they are.
        if (!values.empty() && std::find(values.begin(), values.end(), option.currentValue) == values.end())
            option.currentValue = values.front();
    }

    const auto video = options.find(os::get_config_resolution_string());
    if (video != options.end()) {
        Ogre::ConfigOption& mode = video->second;
        Ogre::StringVector& modes = mode.possibleValues;
        modes.erase(std::remove_if(modes.begin(), modes.end(),
                                   [](const Ogre::String& value) {
                                       // The first of the pair is the width, so 1024 and wider
                                       // stay.
                                       return os::get_config_resolution(value).first <= 1023u;
                                   }),
                    modes.end());
        const bool depths = lists_depths(modes);
        bool matched = false;
        // The loop does not stop at a match, so the last fitting mode wins. For example, a 1280 x
        // 1024 screen with "1280 x 1024 @ 16-bit colour" and "1280 x 1024 @ 32-bit colour" takes
        // the second.
        for (const Ogre::String& value : modes) {
            if (os::get_config_resolution(value) == screen
                && (!depths || value.find("@ 32") != Ogre::String::npos)) {
                mode.currentValue = value;
                matched = true;
            }
        }
        // With no mode left, the current one stands.
        if (!matched && !modes.empty())
            mode.currentValue = modes.front();
    }

    const auto fullscreen = options.find(os::get_config_fullscreen_string());
    if (fullscreen != options.end())
        fullscreen->second.currentValue = "Yes";
    set_immutable(options, "VSync", "Yes");
    set_immutable(options, "Floating-point mode", "Consistent");
}

bool check_config(const Ogre::ConfigOptionMap& options)
{
    bool valid = true;
    for (const auto& entry : options) {
        const Ogre::ConfigOption& option = entry.second;
        const auto& values = option.possibleValues;
        // Unlike the defaults, an option with no possible values fails here, whatever it holds.
        if (std::find(values.begin(), values.end(), option.currentValue) == values.end()) {
            logging::write_line(std::cerr, logging::line() << "::: Ogre option : " << entry.first
                                                           << " set to invalid value of : " << option.currentValue);
            valid = false;
        }
    }
    return valid;
}

void set_ogre_config_defaults(Ogre::Root& root)
{
    Ogre::RenderSystem* system = root.getRenderSystemByName(render_system_name);
    if (!system)
        return;
    // Without setRenderSystem here, the defaults would be written to a render system the root does
    // not use.
    root.setRenderSystem(system);
    apply_config_defaults(options_of(*system), os::get_primary_screen_resolution());
}

void restore_ogre_config(Ogre::Root& root, const boost::filesystem::path& file)
{
    // The engine reads the file again itself; it gets only one that could be
    // read here.
    std::string text;
    const os::file_read got = os::read_file(file, text, os::text_file_limit);
    // Any other failure, such as a missing file, keeps the defaults without a word.
    if (got)
        root.restoreConfig();
    else if (got.outcome == os::file_read::too_large)
        VRDN_WARNING << "Rendering configuration not read, more than " << os::text_file_limit
                     << " bytes: " << logging::outside(file.string());
}

const char* config_value_refusal(const std::string& system, const Ogre::ConfigOptionMap& options,
                                 const std::string& name, const std::string& value)
{
    // A line break would split the option's line in two.
    if (value.find_first_of("\r\n") != std::string::npos)
        return "with a line break";
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (!value.empty() && (blank(value.front()) || blank(value.back())))
        return "with blanks at its ends";
    // The reader skips every separator after the name, so a leading '=' or ':' would be lost.
    if (!value.empty() && (value.front() == '=' || value.front() == ':'))
        return "starting with a separator";
    // The fixed part counts "Render System=", "\n\n[", "]\n" and the system name twice. For
    // "OpenGL Rendering Subsystem" (26 characters) that is 19 + 52 = 71 bytes. Each option adds
    // its name, '=', its value and '\n'. The option being set counts with its proposed value, so
    // FSAA at "4" adds 7.
    std::size_t bytes = std::strlen("Render System=\n\n[]\n") + 2 * system.size();
    for (const auto& [option, record] : options)
        bytes += option.size() + (option == name ? value.size() : record.currentValue.size()) + 2;
    if (bytes > os::text_file_limit)
        return "past the size limit of the file";
    return nullptr;
}

bool check_ogre_config_defaults(Ogre::Root& root)
{
    Ogre::RenderSystem* system = root.getRenderSystemByName(render_system_name);
    return !system || check_config(system->getConfigOptions());
}

void populate_window_vars(const Ogre::ConfigOptionMap& options, os::video_mode& size, bool& fullscreen,
                          Ogre::NameValuePairList& window_params)
{
    // Both options must exist, since at throws std::out_of_range without them; FSAA is optional.
    size = os::get_config_resolution(options.at(os::get_config_resolution_string()).currentValue);
    fullscreen = os::get_config_fullscreen(options.at(os::get_config_fullscreen_string()).currentValue);
    const auto fsaa = options.find("FSAA");
    if (fsaa != options.end())
        window_params["FSAA"] = fsaa->second.currentValue;
}
