#include "frontend/shell/window/startup.h"

#include "achievements/manager.h"
#include "core/logging.h"
#include "coro/sched.h"
#include "coro/task_error.h"
#include "coro/wait_on.h"
#include "satellite/satellite.h"
#include "frontend/shell/command_line.h"
#include "frontend/shell/settings.h"
#include "frontend/shell/window/console.h"
#include "frontend/shell/window/detail/program_objects.h"
#include "frontend/shell/window/detail/start_up_failures.h"
#include "frontend/shell/window/detail/window_setup.h"
#include "frontend/shell/window/input_chains.h"
#include "frontend/shell/window/input_handler.h"
#include "frontend/shell/window/keyboard.h"
#include "frontend/shell/window/loading_screen.h"
#include "frontend/shell/window/resources.h"
#include "interpolation/manager.h"
#include "os/crash.h"
#include "os/logfiles.h"
#include "os/paths.h"
#include "os/read_file.h"
#include "os/title.h"
#include "os/x11/cursor.h"
#include "os/x11/keys.h"
#include "scene/movable_manager.h"
#include "scene/scene_loader.h"
#include "toolkit/manager.h"

#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>

#include <iostream>
#include <memory>
#include <string>

namespace {

// Before anything else: the crash report, the log files and the title line.
void start_logs()
{
    os::install_UB_handler();
    os::install_terminate_handler();
    os::redirect_streams();
    logging::write_line(std::cerr, logging::line() << logging::engine(os::title));
}

// Loading ends early when the window is closed meanwhile; false then.
bool load_resources(program_objects& objects)
{
    objects.loading_screen = std::make_unique<LoadingScreen>(*objects.root, *objects.window);
    load_assets(*objects.root, settings::get_texture_quality(), *objects.loading_screen, *objects.window);
    return !objects.window->isClosed();
}

// The widget toolkit, which sets the window's cursor and reads Num Lock, the
// globe markers' manager over the window, the keyboard handler and the
// achievements store, which reads its file at once and saves only when it
// announces, never at exit.
void make_interface(program_objects& objects)
{
    objects.toolkit = std::make_unique<Toolkit::Manager>(*objects.window, "tk", objects.frame_signal, 0, 0);
    objects.toolkit->cursor_function = [display = objects.display, handle = objects.handle](const std::string& name) {
        os::set_custom_cursor(display, handle, name);
    };
    objects.toolkit->numlock_function = [display = objects.display] { return os::get_numlock_state(display); };
    objects.markers = std::make_unique<Movable::Manager>(*objects.window);
    objects.keyboard = std::make_unique<Keyboard::Handler>();
    objects.achievements = std::make_unique<achievements::Manager>(os::paths::appdatadir() / "achievements.cfg");
}

// The scheduler with its task-error report and the waitables' call, then the
// rows whose objects exist; the loading screen shows until they are open.
void make_script_host(program_objects& objects, script_assembly& scripts)
{
    objects.sched = std::make_unique<Coro::Sched>();
    objects.sched->signal_error.connect(sigc::ptr_fun(&task_error));
    objects.waits = std::make_shared<Coro::WaitOnCall>();
    scripts.open_ready(*objects.sched, objects.for_scripts());
    objects.loading_screen->finish();
}

// The globe scene, with the copy of its tag map that stays until shutdown,
// then the rows that need the map; a scene that cannot be read ends start-up.
void load_globe(program_objects& objects, script_assembly& scripts)
{
    objects.scene_loader = std::make_unique<SceneLoader>(objects.root->getSceneManager("sm"));
    objects.scene_loader->parse_scene("globe/globe_test.scene", "General", nullptr, "");
    objects.tag_map = std::make_unique<std::multimap<std::string, std::string>>(objects.scene_loader->tags);
    scripts.open_ready(*objects.sched, objects.for_scripts());
}

// The orbit camera on the globe scene, carrying camera "main".
void make_orbit_camera(program_objects& objects)
{
    Ogre::SceneManager& scene = *objects.root->getSceneManager("sm");
    objects.satellite = std::make_unique<Satellite>(scene, *scene.getCamera("main"));
}

// The animation manager, then the rows that need it and the orbit camera.
void make_animations(program_objects& objects, script_assembly& scripts)
{
    objects.animations =
        std::make_unique<Interpolation::Manager>(*objects.sched, *objects.root, *objects.satellite);
    scripts.open_ready(*objects.sched, objects.for_scripts());
}

// The console and the input handler, at the window's configured size, with
// the input chains and the orbit camera's drag.
void make_input(program_objects& objects, bool developer)
{
    objects.console = std::make_unique<Console>(*objects.sched, *objects.window, *objects.animations);
    objects.input = std::make_unique<InputHandler>(static_cast<std::uint32_t>(objects.handle), objects.size.first,
                                                   objects.size.second, objects.window->isFullScreen());
    os::track_keyboard(&objects.input->get_keyboard());
    Ogre::SceneManager* scene = objects.root->getSceneManager("sm");
    Toolkit::Manager* toolkit = objects.toolkit.get();
    Movable::Manager* markers = objects.markers.get();
    Satellite* satellite = objects.satellite.get();
    Interpolation::Manager* animations = objects.animations.get();
    InputHandler& input = *objects.input;
    input.mouse_moved.connect(sigc::bind(sigc::ptr_fun(&on_mouse_moved), scene, toolkit, markers));
    input.mouse_pressed.connect(sigc::bind(sigc::ptr_fun(&on_mouse_pressed), scene, toolkit, markers, satellite));
    input.mouse_released.connect(sigc::bind(sigc::ptr_fun(&on_mouse_released), scene, toolkit, markers));
    input.mouse_wheeled.connect([toolkit, satellite, animations](int change) {
        on_mouse_wheeled(static_cast<unsigned>(change), toolkit, satellite, animations);
    });
    satellite->connect_drag(input.mouse_moved_rel, input.mouse_released_rel);
    input.key_pressed.connect(sigc::bind(sigc::ptr_fun(&on_key_pressed), objects.console.get(), developer, toolkit));
    input.key_released.connect(sigc::bind(sigc::ptr_fun(&on_key_released), toolkit, objects.keyboard.get()));
}

// `main.lua` of the scripts folder as the first task, then the modules'
// threads; a file that cannot be read is a damaged install.
void start_scripts(program_objects& objects)
{
    const boost::filesystem::path main_script = os::paths::pkgdatadir() / "scripts" / "main.lua";
    std::string source;
    if (const os::file_read read = os::read_file(main_script, source); !read)
        throw os::paths::install_error(main_script, read.problem.message());
    objects.sched->new_task(source, "main.lua");
    objects.threads.start();
}

} // namespace

std::optional<int> start_up(program_objects& objects, int argc, char** argv, script_table rows)
{
    make_root(objects, os::paths::ogreplugindir());
    const settings::command_line options = settings::parse_command_line(argc, argv);
    if (options.config && !show_config_dialog(*objects.root))
        return 0;
    if (!configure_rendering(objects))
        return 1;
    settings::init_settings(os::paths::appdatadir() / "settings.cfg");
    open_window(objects);
    if (!load_resources(objects))
        return 0;

    script_assembly scripts(rows);
    make_interface(objects);
    make_script_host(objects, scripts);
    load_globe(objects, scripts);
    make_orbit_camera(objects);
    make_animations(objects, scripts);
    make_input(objects, options.developer);
    start_scripts(objects);
    return std::nullopt;
}

int run_program(int argc, char** argv, script_table rows, const module_threads& threads)
{
    const auto logs = []() -> std::optional<int> {
        start_logs();
        return std::nullopt;
    };
    if (const std::optional<int> end = run_start_up_step(logs))
        return *end;
    program_objects objects(threads);
    if (const std::optional<int> end = run_start_up_step([&] { return start_up(objects, argc, argv, rows); }))
        return *end;
    run_frame_loop(objects.for_frames());
    return 0;
}
