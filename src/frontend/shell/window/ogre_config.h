#ifndef VRDN_FRONTEND_SHELL_WINDOW_OGRE_CONFIG_H
#define VRDN_FRONTEND_SHELL_WINDOW_OGRE_CONFIG_H

#include "os/render_config.h"

#include <boost/filesystem/path.hpp>
#include <OGRE/OgreCommon.h>
#include <OGRE/OgreConfigOptionMap.h>

#include <ostream>
#include <string>

namespace Ogre {
class RenderSystem;
class Root;
} // namespace Ogre

// The rendering configuration: the defaults of the render system's options,
// the check of a stored configuration and the window values derived from it.
// The program uses one render system only.
constexpr const char* render_system_name = "OpenGL Rendering Subsystem";

// The render system's own option map, whose records the defaults and the
// `ogresettings` module change in place (the engine saves what they hold).
Ogre::ConfigOptionMap& options_of(Ogre::RenderSystem& system);

// Writes the defaults into an option map: an option whose value is not among
// its possible values takes the first of them; video modes narrower than 1024
// pixels are dropped; the last mode of the screen's size in 32-bit colour
// (any mode of that size when the list names no colour depth) becomes
// current, else the first remaining mode (when none remains, the current one
// is kept); full screen "Yes"; vertical sync "Yes" and the floating-point
// mode "Consistent", both immutable.
void apply_config_defaults(Ogre::ConfigOptionMap& options, os::video_mode screen);

// True when every option holds one of its possible values; each one that does
// not is written to standard error, one line each, in option-name order.
bool check_config(const Ogre::ConfigOptionMap& options);

// Selects the render system and writes its defaults for the primary screen.
// Without the render system nothing changes.
void set_ogre_config_defaults(Ogre::Root& root);

// Reads the stored configuration, the root's configuration file `file`, over
// the defaults, when it can be read as read_file.h reads files from outside:
// the engine's own reader would wait for ever on a FIFO. A file that is
// missing or cannot be read leaves the defaults standing, as does one past
// os::text_file_limit, after a warning.
void restore_ogre_config(Ogre::Root& root, const boost::filesystem::path& file);

// Why the configuration file could not give `value` back as the value of the
// option `name`, or null when it can. The engine writes the file as
// "Render System=<system>", then, for each render system it has loaded (the
// program loads one), a blank line, "[<system>]" and one "<option>=<value>"
// line per option of `options`; it reads each line's value after the first
// '=', ':' or tab and the ones that follow, trims blanks (spaces, tabs,
// carriage returns) around it, and reads no file past os::text_file_limit.
const char* config_value_refusal(const std::string& system, const Ogre::ConfigOptionMap& options,
                                 const std::string& name, const std::string& value);

// `check_config` of the render system's options with the report on standard
// error; true without the render system.
bool check_ogre_config_defaults(Ogre::Root& root);

// The window's size and full-screen flag from the options, and its parameter
// "FSAA" when the render system has that option.
void populate_window_vars(const Ogre::ConfigOptionMap& options, os::video_mode& size, bool& fullscreen,
                          Ogre::NameValuePairList& window_params);

#endif
