#ifndef VRDN_FRONTEND_SHELL_WINDOW_DETAIL_WINDOW_SETUP_H
#define VRDN_FRONTEND_SHELL_WINDOW_DETAIL_WINDOW_SETUP_H

#include <boost/filesystem/path.hpp>

#include <array>
#include <stdexcept>
#include <string>

namespace Ogre {
class Root;
}
struct program_objects;

// The start-up steps of the rendering engine and the window.

// The plug-ins of the rendering engine, loaded in this order.
extern const std::array<const char*, 4> engine_plugins;

// A plug-in of the rendering engine that cannot be loaded: missing from its
// folder, a library that is no plug-in, or one that fails as it starts (the
// GL render system without an X display). Its text is "cannot load the
// plug-in ", the plug-in's name, ": " and the reason, in the engine's words
// where the engine gives one.
class plugin_error : public std::runtime_error {
public:
    plugin_error(const char* plugin, const std::string& reason);
};

// The engine's log manager, whose log goes nowhere (no file, no echo on the
// standard streams, so the error log keeps our lines only); the root over
// `ogre.cfg` of the local application-data folder with its plug-ins, loaded
// from `plugin_folder` (the program's is os::paths::ogreplugindir()); and
// the background work queue with one worker. A plug-in that cannot be
// loaded throws plugin_error.
void make_root(program_objects& objects, const boost::filesystem::path& plugin_folder);

// The configuration dialog; false when the user cancelled it. A build
// without a native dialog says so and counts as cancelled.
bool show_config_dialog(Ogre::Root& root);

// The defaults, then the stored configuration over them, and the window's
// parameters from the result; false, after telling the failure, when no
// render system is selected.
bool configure_rendering(program_objects& objects);

// The window, with the defaults (then saved) when the configuration fails
// its check, its cursor and icon; then the scene manager "sm" with the
// cameras "main", which fills the window, and "intro", which has no
// viewport; overlays draw in its render queue; and the scene's sky, whose
// sun the module "sky" makes.
void open_window(program_objects& objects);

#endif
