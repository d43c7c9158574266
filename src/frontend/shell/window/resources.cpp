#include "frontend/shell/window/resources.h"

#include "core/logging.h"
#include "frontend/shell/window/folder_archive.h"
#include "frontend/shell/window/loading_screen.h"
#include "frontend/shell/window/resource_plan.h"
#include "os/paths.h"

#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreArchive.h>
#include <OGRE/OgreArchiveManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreTechnique.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

// The loading screen's frames come at most this often: a frame can cost
// more than loading a script or resource does.
constexpr std::chrono::milliseconds frame_interval(33);

// Keeps the loading screen alive while the main thread loads: between two
// scripts or resources of a stage it pumps the window's messages and
// renders a frame, at once after the stage's first and then at most one per
// frame interval. Once the window is closed the stage only runs to its end.
//
// Everything runs on the main thread because this build of the engine has no
// locks in its resource managers and render queues: a worker parsing scripts
// or preparing textures while this thread renders or declares resources
// corrupts their shared lists. GPU programs compile here too, in the one GL
// context that renders, as the GL render system expects.
class LoadingFrames : public Ogre::ResourceGroupListener {
public:
    LoadingFrames(Ogre::Root& root, Ogre::RenderWindow& window) : root(root), window(window)
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceGroupListener(this);
    }
    ~LoadingFrames() override { Ogre::ResourceGroupManager::getSingleton().removeResourceGroupListener(this); }
    LoadingFrames(const LoadingFrames&) = delete;
    LoadingFrames& operator=(const LoadingFrames&) = delete;

    // Runs one stage of the loading; false, after the warning, when the window
    // was closed before its end.
    template <class Work>
    bool stage(const char* name, Work work)
    {
        last_frame = {};
        work();
        if (!window.isClosed())
            return true;
        logging::message(std::clog, logging::base_name(__FILE__), __LINE__, "load_assets")
            << "Shutdown during: " << name;
        return false;
    }

    void scriptParseEnded(const Ogre::String&, bool) override { step(); }
    void resourcePrepareEnded() override { step(); }
    void resourceLoadEnded() override { step(); }

private:
    void step()
    {
        if (window.isClosed())
            return;
        OgreBites::WindowEventUtilities::messagePump();
        const auto now = std::chrono::steady_clock::now();
        if (window.isClosed() || now - last_frame < frame_interval)
            return;
        last_frame = now;
        root.renderOneFrame();
    }

    Ogre::Root& root;
    Ogre::RenderWindow& window;
    std::chrono::steady_clock::time_point last_frame;
};

} // namespace

void load_assets(Ogre::Root& root, const std::string& texture_quality, LoadingScreen& screen,
                 Ogre::RenderWindow& window)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    const std::string general = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;

    load_location(root, "load", "load");
    groups.initialiseResourceGroup("load");
    groups.loadResourceGroup("load", true, true);
    screen.start();

    load_location(root, general, "common");
    if (texture_quality == "low" || texture_quality == "medium" || texture_quality == "high") {
        load_location(root, general, texture_quality);
    } else {
        VRDN_WARNING << "Invalid texture quality: " << logging::excerpt(texture_quality)
                     << ". Valid values are low, medium, high. Defaulting to medium.";
        load_location(root, general, "medium");
    }

    LoadingFrames frames(root, window);
    if (!frames.stage("InitialiseAllResourceGroups", [&] { groups.initialiseAllResourceGroups(); }))
        return;
    if (!frames.stage("PrepareResourceGroup", [&] { groups.prepareResourceGroup(general); }))
        return;
    screen.wait();
    frames.stage("LoadResourceGroup", [&] { groups.loadResourceGroup(general, true, true); });
}

void load_location(Ogre::Root&, const std::string& group, const std::string& location)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    register_folder_archives();
    for (const resource_location& entry : list_locations(os::paths::pkgdatadir() / "ogre" / location)) {
        std::vector<auto_image> images;
        if (entry.type == folder_type) {
            // A folder is indexed with its sub-folders, as a zip archive is,
            // so that names with folder parts ("ui/auto/clear.png") are found;
            // its "auto" images come from that index.
            groups.addResourceLocation(entry.path.string(), entry.type, group, true);
            const Ogre::Archive* folder =
                Ogre::ArchiveManager::getSingleton().load(entry.path.string(), entry.type, true);
            images = folder_auto_images(*folder->list(true, false));
        } else {
            archive_images listing = zip_auto_images(entry.path);
            // The engine refuses an archive it cannot open, ending start-up:
            // such an archive is left out.
            if (!listing.error.empty()) {
                VRDN_WARNING << "could not open " << logging::outside(entry.path.string()) << ": "
                             << logging::outside(listing.error);
                continue;
            }
            groups.addResourceLocation(entry.path.string(), entry.type, group);
            images = std::move(listing.images);
        }
        for (const auto_image& image : images)
            queue_material_loading(group, image.material, image.texture);
    }
}

void queue_material_loading(const std::string& group, const std::string& material, const std::string& texture)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    if (materials.resourceExists(material, group)) {
        VRDN_WARNING << "Material already exists, image skipped: " << material;
        return;
    }
    Ogre::MaterialPtr made = materials.create(material, group);
    Ogre::Pass* pass = made->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    pass->setDepthCheckEnabled(false);
    // The unit makes the texture in the material's group, which loads it.
    pass->createTextureUnitState(texture, 0)->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);
}
