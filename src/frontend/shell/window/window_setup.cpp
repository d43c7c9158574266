/*
 * Builds the rendering engine's start-up objects in the order start_up calls them. make_root
 * creates the log manager and the root, loads the plug-ins and installs the work queue.
 * configure_rendering applies defaults and the saved configuration, then fills the window size,
 * fullscreen flag and parameters from the render system. open_window creates the window, hooks up
 * its X11 handle, display, cursor and icon, and builds scene manager "sm" with cameras "main" and
 * "intro". A failure the user should see becomes a plugin_error or a single line through
 * tell_failure.
 */
#include "frontend/shell/window/detail/window_setup.h"

#include "core/logging.h"
#include "frontend/shell/window/detail/program_objects.h"
#include "frontend/shell/window/detail/tell_failure.h"
#include "frontend/shell/window/ogre_config.h"
#include "os/paths.h"
#include "os/title.h"
#include "os/x11/cursor.h"
#include "os/x11/window.h"
#include "shaders/sky.h"

#include <OGRE/Bites/OgreBitesConfigDialog.h>
#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreCamera.h>
#include <OGRE/OgreDynLib.h>
#include <OGRE/OgreDynLibManager.h>
#include <OGRE/OgreException.h>
#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreSceneManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/OgreViewport.h>
#include <OGRE/Overlay/OgreOverlaySystem.h>
#include <OGRE/Threading/OgreDefaultWorkQueue.h>

#include <array>
#include <iostream>
#include <string>

// make_root loads these plug-ins in this order; the first one that cannot be loaded throws
// plugin_error, and run_program then exits with 1.
const std::array<const char*, 4> engine_plugins = {
    "RenderSystem_GL",
    "Plugin_ParticleFX",
    "Plugin_OctreeSceneManager",
    "Codec_STBI",
};

namespace {

// A plug-in is loaded in two steps: the library, which must have both entry
// points of a plug-in, then the plug-in's start by the root. The root would
// keep a library that is no plug-in and call its missing stop as it goes,
// so such a library never reaches it. The engine's reason is its
// description: where in the engine it was found says nothing to the user.
void load_plugin(Ogre::Root& root, const boost::filesystem::path& folder, const char* plugin)
{
    const std::string path = (folder / plugin).string();
    try {
        const Ogre::DynLib* library = Ogre::DynLibManager::getSingleton().load(path);
        for (const char* entry : {"dllStartPlugin", "dllStopPlugin"})
            if (!library->getSymbol(entry))
                throw plugin_error(plugin, std::string("no ") + entry + " in " + path);
        root.loadPlugin(path);
    } catch (const Ogre::Exception& e) {
        throw plugin_error(plugin, e.getDescription());
    }
}

boost::filesystem::path config_file()
{
    return os::paths::localappdatadir() / "ogre.cfg";
}

// A configuration that fails the check is replaced by the defaults, which
// are saved once the window exists.
Ogre::RenderWindow* create_window(program_objects& objects)
{
    Ogre::Root& root = *objects.root;
    // The check's result decides two things: whether the defaults replace the options now and
    // whether they are saved after the window exists.
    const bool valid = check_ogre_config_defaults(root);
    if (!valid) {
        set_ogre_config_defaults(root);
        // The defaults changed the render system's options, so the size, fullscreen flag and
        // parameters are read again before the window is created from them.
        populate_window_vars(objects.render_system->getConfigOptions(), objects.size, objects.fullscreen,
                             objects.window_params);
    }
    Ogre::RenderWindow* window = root.createRenderWindow(os::title, objects.size.first, objects.size.second,
                                                         objects.fullscreen, &objects.window_params);
    if (!valid) {
        try {
            root.saveConfig();
        } catch (const std::exception& e) {
            logging::message(std::clog, logging::base_name(__FILE__), __LINE__, "main")
                << "Exception thrown whilst saving: " << e;
        }
    }
    return window;
}

void create_scene(Ogre::Root& root, Ogre::RenderWindow& window, Ogre::OverlaySystem& overlays)
{
    Ogre::SceneManager* scene = root.createSceneManager("DefaultSceneManager", "sm");
    scene->addRenderQueueListener(&overlays);
    Ogre::Camera* main = scene->createCamera("main");
    main->setNearClipDistance(5.0);
    // Z-order 0 with left and top 0 and width and height 1, as fractions of the window, so the
    // viewport covers the whole window.
    Ogre::Viewport* viewport = window.addViewport(main, 0, 0, 0, 1, 1);
    viewport->setBackgroundColour(Ogre::ColourValue(0, 0, 0, 1));
    // The ratio comes from the viewport's pixel size, for example 1280/720 = 1.777…; "intro" gets
    // the same ratio because both cameras share this window.
    const Ogre::Real aspect = Ogre::Real(viewport->getActualWidth()) / Ogre::Real(viewport->getActualHeight());
    main->setAspectRatio(aspect);
    Ogre::Camera* intro = scene->createCamera("intro");
    intro->setNearClipDistance(5.0);
    intro->setAspectRatio(aspect);
}

} // namespace

// The reason is bounded so an engine description cannot make the line overlong: "cannot load the
// plug-in Codec_STBI: <reason>".
plugin_error::plugin_error(const char* plugin, const std::string& reason)
    : std::runtime_error(std::string("cannot load the plug-in ") + plugin + ": " +
                         logging::bounded(reason, logging::error_text::value_limit))
{
}

void make_root(program_objects& objects, const boost::filesystem::path& plugin_folder)
{
    objects.log_manager = std::make_unique<Ogre::LogManager>();
    // The log is the default log, with neither debugger output nor file output.
    objects.log_manager->createLog("Ogre.log", true, false, true);
    // An empty plug-in file name means no plug-ins come from a file; only the loop below loads
    // them.
    objects.root = std::make_unique<Ogre::Root>("", config_file().string(), "Ogre.log");
    for (const char* plugin : engine_plugins)
        load_plugin(*objects.root, plugin_folder, plugin);

    auto* work_queue = OGRE_NEW Ogre::DefaultWorkQueue("odwq");
    // Responses are processed for at most 10 ms per frame, by a single worker thread.
    work_queue->setResponseProcessingTimeLimit(10);
    work_queue->setWorkerThreadCount(1);
    // No resource work is given to the worker (see load_assets): it needs no
    // context of the render system.
    work_queue->setWorkersCanAccessRenderSystem(false);
    objects.root->setWorkQueue(work_queue);
}

bool show_config_dialog(Ogre::Root& root)
{
    Ogre::ConfigDialog* dialog = OgreBites::getNativeConfigDialog();
    // A build without a native configuration dialog gets null here.
    if (!dialog) {
        tell_failure([](logging::line& line) { line << "No configuration dialog is available in this build."; });
        return false;
    }
    // False when the user cancels the dialog; start_up then exits with 0.
    return root.showConfigDialog(dialog);
}

bool configure_rendering(program_objects& objects)
{
    // Defaults are applied first and the saved file is restored over them, so options the file
    // lacks still have a value.
    set_ogre_config_defaults(*objects.root);
    restore_ogre_config(*objects.root, config_file());
    objects.render_system = objects.root->getRenderSystem();
    if (!objects.render_system) {
        tell_failure([](logging::line& line) {
            line << "No render system: " << logging::engine(render_system_name) << " is missing.";
        });
        return false;
    }
    populate_window_vars(objects.render_system->getConfigOptions(), objects.size, objects.fullscreen,
                         objects.window_params);
    return true;
}

void open_window(program_objects& objects)
{
    // No window is created automatically, so create_window can make one from the checked options.
    objects.root->initialise(false, os::title);
    objects.window = create_window(objects);
    // Registering the window lets messagePump, which the loading frames call, dispatch its events.
    OgreBites::WindowEventUtilities::_addRenderWindow(objects.window);
    objects.window->setDeactivateOnFocusChange(false);
    // The X11 window handle and display are used for the cursor, the icon, the toolkit and the
    // input handler.
    objects.window->getCustomAttribute("WINDOW", &objects.handle);
    objects.window->getCustomAttribute("XDISPLAY", &objects.display);
    os::set_custom_cursor(objects.display, objects.handle, "default");
    os::set_window_icon(objects.display, objects.handle);

    // The default of zero mipmaps applies to textures made after this line, including those from
    // load_assets.
    Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(0);
    objects.overlay_system = std::make_unique<Ogre::OverlaySystem>();
    create_scene(*objects.root, *objects.window, *objects.overlay_system);
    objects.sky = std::make_unique<sky::Sky>();
}
