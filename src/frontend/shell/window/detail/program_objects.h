#ifndef VRDN_FRONTEND_SHELL_WINDOW_DETAIL_PROGRAM_OBJECTS_H
#define VRDN_FRONTEND_SHELL_WINDOW_DETAIL_PROGRAM_OBJECTS_H

#include "frontend/programs/script_rows.h"
#include "frontend/shell/window/frame_loop.h"
#include "frontend/shell/window/startup.h"
#include "os/render_config.h"
#include "os/x11/x11_types.h"

#include <OGRE/OgreCommon.h>
#include <sigc++/sigc++.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

// Beside the objects that script_rows.h declares:
namespace Ogre {
class LogManager;
class OverlaySystem;
class RenderSystem;
class RenderWindow;
} // namespace Ogre
namespace Toolkit {
class Manager;
}
class Console;
class InputHandler;
class LoadingScreen;
class SceneLoader;
namespace sky {
class Sky;
}

// The engine objects of the program, members in the order start-up makes
// them. The members go in reverse order at shutdown, which is the shutdown
// order, but for what the destructor does first (the modules' threads stop,
// the scheduler's Lua state closes with every object still there). An object made by the
// rendering engine (the work queue, the window, the scene manager "sm" with
// its cameras and viewport) belongs to the root and goes with it.
struct program_objects {
    explicit program_objects(const module_threads& threads);
    ~program_objects();
    program_objects(const program_objects&) = delete;
    program_objects& operator=(const program_objects&) = delete;

    // The objects that the rows of the script table can need.
    script_objects for_scripts();
    // The objects one frame works on.
    frame_parts for_frames();

    // What the modules run beside the scripts; not an engine object.
    const module_threads threads;
    std::unique_ptr<Ogre::LogManager> log_manager;
    std::unique_ptr<Ogre::Root> root;
    Ogre::RenderSystem* render_system = nullptr;
    // The window's parameters, size and full-screen flag from the
    // configuration.
    Ogre::NameValuePairList window_params{{"border", "fixed"}, {"monitorIndex", "0"}};
    os::video_mode size;
    bool fullscreen = false;
    Ogre::RenderWindow* window = nullptr;
    os::window_handle handle = 0;
    os::display_handle display = nullptr;
    sigc::signal<void> frame_signal;
    std::unique_ptr<Ogre::OverlaySystem> overlay_system;
    // What surrounds the globe in the scene manager "sm"; its sun is made
    // when the scripts' module "sky" opens.
    std::unique_ptr<sky::Sky> sky;
    std::unique_ptr<LoadingScreen> loading_screen;
    std::unique_ptr<Toolkit::Manager> toolkit;
    std::unique_ptr<Movable::Manager> markers;
    std::unique_ptr<Keyboard::Handler> keyboard;
    std::unique_ptr<achievements::Manager> achievements;
    std::unique_ptr<Coro::Sched> sched;
    // The program's reference; the scheduler owns the call as well.
    std::shared_ptr<Coro::WaitOnCall> waits;
    std::unique_ptr<SceneLoader> scene_loader;
    // The loader's tag map as the globe scene left it.
    std::unique_ptr<std::multimap<std::string, std::string>> tag_map;
    // Carries camera "main".
    std::unique_ptr<Satellite> satellite;
    std::unique_ptr<Interpolation::Manager> animations;
    std::unique_ptr<Console> console;
    std::unique_ptr<InputHandler> input;
};

// Start-up up to the frame loop: builds the objects in their order, opens the
// rows of `rows` as the objects they need come to exist and starts
// `main.lua` and the modules' threads. The exit code when the program ends
// before the frame loop. A folder or file of the package data that cannot be
// read throws os::paths::install_error, a plug-in of the rendering engine
// that cannot be loaded plugin_error, and a user folder that cannot be had
// os::paths::folder_error.
std::optional<int> start_up(program_objects& objects, int argc, char** argv, script_table rows);

#endif
