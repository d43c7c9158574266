#include "frontend/shell/window/startup.h"

#include "achievements/manager.h"
#include "frontend/core/logging.h"
#include "frontend/coro/sched.h"
#include "frontend/coro/task_error.h"
#include "frontend/coro/wait_on.h"
#include "frontend/scriptable/calls.h"
#include "frontend/scriptable/window/create_widget.h"
#include "frontend/scriptable/window/toolkit_module.h"
#include "frontend/shell/command_line.h"
#include "frontend/shell/settings.h"
#include "frontend/shell/window/console.h"
#include "frontend/shell/window/frame_loop.h"
#include "frontend/shell/window/input_chains.h"
#include "frontend/shell/window/input_handler.h"
#include "frontend/shell/window/keyboard.h"
#include "frontend/shell/window/loading_screen.h"
#include "frontend/shell/window/ogre_config.h"
#include "frontend/shell/window/resources.h"
#include "interpolation/interpolation_module.h"
#include "interpolation/manager.h"
#include "os/crash.h"
#include "os/logfiles.h"
#include "os/paths.h"
#include "os/report.h"
#include "os/title.h"
#include "os/x11/cursor.h"
#include "os/x11/keys.h"
#include "os/x11/window.h"
#include "scene/placement.h"
#include "scene/scene_loader.h"
#include "toolkit/manager.h"

#include <OGRE/Bites/OgreBitesConfigDialog.h>
#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreSceneNode.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>
#include <OGRE/Threading/OgreDefaultWorkQueue.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

// The plug-ins, loaded in this order from the engine's plug-in folder.
constexpr const char* plugins[] = {
    "RenderSystem_GL",
    "Plugin_ParticleFX",
    "Plugin_OctreeSceneManager",
    "Codec_STBI",
};

// The terminal's standard error where there is one, else ours.
void tell_terminal(const std::string& text)
{
    const int terminal = os::terminal_stderr();
    if (terminal >= 0)
        os::write_all(terminal, text.data(), text.size());
    else
        std::cerr << text;
}

// The configuration dialog; false when the user cancelled it. A build
// without a native dialog says so and counts as cancelled.
bool show_config_dialog(Ogre::Root& root)
{
    Ogre::ConfigDialog* dialog = OgreBites::getNativeConfigDialog();
    if (!dialog) {
        tell_terminal("No configuration dialog is available in this build.\n");
        return false;
    }
    return root.showConfigDialog(dialog);
}

// Creates the window from the configuration. A configuration that fails the
// check is replaced by the defaults, which are then saved.
Ogre::RenderWindow* create_window(Ogre::Root& root, Ogre::RenderSystem& system, os::video_mode& size,
                                  bool& fullscreen, Ogre::NameValuePairList& window_params)
{
    const bool valid = check_ogre_config_defaults(root);
    if (!valid) {
        set_ogre_config_defaults(root);
        populate_window_vars(system.getConfigOptions(), size, fullscreen, window_params);
    }
    Ogre::RenderWindow* window =
        root.createRenderWindow(os::title, size.first, size.second, fullscreen, &window_params);
    if (!valid) {
        try {
            root.saveConfig();
        } catch (const std::exception& e) {
            logging::message(std::clog, logging::base_name(__FILE__), __LINE__, "main")
                << "Exception thrown whilst saving: " << e.what();
        }
    }
    return window;
}

// The scene manager "sm" with the cameras "main", which fills the window, and
// "intro", which has no viewport; overlays draw in its render queue.
void create_scene(Ogre::Root& root, Ogre::RenderWindow& window, Ogre::OverlaySystem& overlays)
{
    Ogre::SceneManager* scene = root.createSceneManager("DefaultSceneManager", "sm");
    scene->addRenderQueueListener(&overlays);
    Ogre::Camera* main = scene->createCamera("main");
    main->setNearClipDistance(5.0);
    Ogre::Viewport* viewport = window.addViewport(main, 0, 0, 0, 1, 1);
    viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 0, 1));
    const Ogre::Real aspect = Ogre::Real(viewport->getActualWidth()) / Ogre::Real(viewport->getActualHeight());
    main->setAspectRatio(aspect);
    Ogre::Camera* intro = scene->createCamera("intro");
    intro->setNearClipDistance(5.0);
    intro->setAspectRatio(aspect);
}

// Camera "main" where the globe's equator camera node is, looking at the
// globe's centre: a stand-in until the orbit camera carries it.
void place_main_camera(Ogre::SceneManager& scene)
{
    Ogre::Camera& main = *scene.getCamera("main");
    placement::set_position(main, scene.getSceneNode("globe/gcam_equNode")->_getDerivedPosition());
    placement::look_at(main, Ogre::Vector3::ZERO);
}

// The whole text of a file; false when it cannot be opened.
bool read_script(const boost::filesystem::path& path, std::string& text)
{
    std::ifstream in(path.string(), std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

int run_program(int argc, char** argv, const module_opener& open_modules, const module_threads& threads)
{
    os::install_UB_handler();
    os::install_terminate_handler();
    os::redirect_streams();
    std::cerr << os::title << std::endl;

    // The engine's log goes nowhere: no file and no echo on the standard
    // streams, so the error log keeps our lines only.
    const auto log_manager = std::make_unique<Ogre::LogManager>();
    log_manager->createLog("Ogre.log", true, false, true);
    const auto root = std::make_unique<Ogre::Root>("", (os::paths::localappdatadir() / "ogre.cfg").string(),
                                                   "Ogre.log");
    for (const char* plugin : plugins)
        root->loadPlugin((os::paths::ogreplugindir() / plugin).string());

    auto* work_queue = OGRE_NEW Ogre::DefaultWorkQueue("odwq");
    work_queue->setResponseProcessingTimeLimit(10);
    work_queue->setWorkerThreadCount(1);
    // The worker reads the material scripts of the resource groups, and on
    // GL a GPU program those scripts declare compiles only where a context
    // of the render system is current: the worker gets one of its own.
    work_queue->setWorkersCanAccessRenderSystem(true);
    root->setWorkQueue(work_queue);

    const settings::command_line options = settings::parse_command_line(argc, argv);
    if (options.config && !show_config_dialog(*root))
        return 0;

    set_ogre_config_defaults(*root);
    root->restoreConfig();
    Ogre::RenderSystem* system = root->getRenderSystem();
    if (!system) {
        const std::string message = std::string("No render system: ") + render_system_name + " is missing.\n";
        std::cerr << message;
        tell_terminal(message);
        return 1;
    }
    Ogre::NameValuePairList window_params{{"border", "fixed"}, {"monitorIndex", "0"}};
    os::video_mode size;
    bool fullscreen = false;
    populate_window_vars(system->getConfigOptions(), size, fullscreen, window_params);

    settings::init_settings(os::paths::appdatadir() / "settings.cfg");

    root->initialise(false, os::title);
    Ogre::RenderWindow* window = create_window(*root, *system, size, fullscreen, window_params);
    OgreBites::WindowEventUtilities::_addRenderWindow(window);
    window->setDeactivateOnFocusChange(false);
    os::window_handle handle = 0;
    os::display_handle display = nullptr;
    window->getCustomAttribute("WINDOW", &handle);
    window->getCustomAttribute("XDISPLAY", &display);
    os::set_custom_cursor(display, handle, "default");
    os::set_window_icon(display, handle);

    sigc::signal<void> frame_signal;
    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(0);
    const auto overlay_system = std::make_unique<Ogre::OverlaySystem>();
    create_scene(*root, *window, *overlay_system);

    LoadingScreen loading_screen(*root, *window);
    load_assets(*root, settings::get_texture_quality(), loading_screen, *window);
    if (window->isClosed())
        return 0;

    // The widget toolkit, then the globe markers, the keyboard handler and
    // the achievements.
    Toolkit::Manager toolkit(*window, "tk", frame_signal, 0, 0);
    toolkit.cursor_function = [display, handle](const std::string& name) {
        os::set_custom_cursor(display, handle, name);
    };
    toolkit.numlock_function = [display] { return os::get_numlock_state(display); };
    Keyboard::Handler keyboard;
    // Never saved at exit: only announcements save.
    achievements::Manager achievements(os::paths::appdatadir() / "achievements.cfg");

    auto sched = std::make_unique<Coro::Sched>();
    sched->signal_error.connect(sigc::ptr_fun(&task_error));
    auto wait_call = std::make_shared<Coro::WaitOnCall>();
    sched->register_call(wait_call);
    sched->register_call(std::make_shared<Scriptable::CreateWidgetCall>(*wait_call, toolkit));
    // The globe-marker call is registered here.
    Scriptable::register_calls(*sched, *wait_call, frame_signal, achievements);
    sched->register_call(std::make_shared<Keyboard::CreateDeviceCall>("create_device", *wait_call, keyboard));
    open_modules(*sched, *root, achievements);
    loading_screen.finish();

    // The globe scene, and the copy of its tag map that stays until shutdown
    // for the utils module. A scene that cannot be read ends start-up.
    auto scene_loader = std::make_unique<SceneLoader>(root->getSceneManager("sm"));
    scene_loader->parse_scene("globe/globe_test.scene", "General", nullptr, "");
    auto tag_map = std::make_unique<std::multimap<std::string, std::string>>(scene_loader->tags);
    place_main_camera(*root->getSceneManager("sm"));

    // The orbit camera comes here, before the animation manager; the movable
    // and director modules after "toolkit".
    auto animations = std::make_unique<Interpolation::Manager>(*sched, *root);
    sched->register_module([&](lua_State* L) { luaopen_interpolation(L, *wait_call, *animations); });
    sched->register_module([&](lua_State* L) { luaopen_toolkit(L, *wait_call, toolkit, *animations); });
    auto console = std::make_unique<Console>(*sched, *window, *animations);
    auto input = std::make_unique<InputHandler>(static_cast<std::uint32_t>(handle), size.first, size.second,
                                                window->isFullScreen());
    os::track_keyboard(&input->get_keyboard());
    input->mouse_moved.connect(sigc::bind(sigc::ptr_fun(&on_mouse_moved), &toolkit));
    input->mouse_pressed.connect(sigc::bind(sigc::ptr_fun(&on_mouse_pressed), &toolkit));
    input->mouse_released.connect(sigc::bind(sigc::ptr_fun(&on_mouse_released), &toolkit));
    input->mouse_wheeled.connect([&toolkit](int change) { on_mouse_wheeled(static_cast<unsigned>(change), &toolkit); });
    input->key_pressed.connect(sigc::bind(sigc::ptr_fun(&on_key_pressed), console.get(), options.developer, &toolkit));
    input->key_released.connect(sigc::bind(sigc::ptr_fun(&on_key_released), &toolkit, &keyboard));

    const boost::filesystem::path main_script = os::paths::pkgdatadir() / "scripts" / "main.lua";
    std::string source;
    const bool readable = read_script(main_script, source);
    if (readable) {
        sched->new_task(source, "main.lua");
        threads.start();
        run_frame_loop({*root, *window, *input, *animations, frame_signal, *sched, achievements});
    } else {
        VRDN_WARNING << "Cannot read " << main_script.string();
    }

    threads.stop();
    os::track_keyboard(nullptr);
    input.reset();
    console.reset();
    animations.reset();
    tag_map.reset();
    scene_loader.reset();
    wait_call.reset();
    sched.reset();
    return readable ? 0 : 1;
}
