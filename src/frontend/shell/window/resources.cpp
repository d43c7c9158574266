#include "frontend/shell/window/resources.h"

#include "frontend/core/logging.h"
#include "frontend/shell/window/loading_screen.h"
#include "frontend/shell/window/resource_plan.h"
#include "os/paths.h"

#include <OGRE/Bites/OgreWindowEventUtilities.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreRenderWindow.h>
#include <OGRE/OgreResourceBackgroundQueue.h>
#include <OGRE/OgreResourceGroupManager.h>
#include <OGRE/OgreRoot.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureManager.h>

#include <map>
#include <string>
#include <utility>

namespace {

// Finishes in the main thread the loading of the textures that the worker
// has prepared (read and decoded). The worker has no access to the render
// system, and this engine build would load there too when asked to load, so
// that what it uploads is lost and the texture shows blank; the upload is
// done here instead, as the main thread takes the completed work back.
class TextureUploads : public Ogre::ResourceBackgroundQueue::Listener {
public:
    void expect(Ogre::BackgroundProcessTicket ticket, const std::string& texture, const std::string& group)
    {
        pending.emplace(ticket, std::make_pair(texture, group));
    }

    void operationCompleted(Ogre::BackgroundProcessTicket ticket, const Ogre::BackgroundProcessResult&) override
    {
        const auto found = pending.find(ticket);
        if (found == pending.end())
            return;
        const auto [name, group] = found->second;
        pending.erase(found);
        Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(name, group);
        if (!texture)
            return;
        try {
            texture->load(true);
        } catch (const Ogre::Exception& e) {
            VRDN_WARNING << "texture " << name << " cannot be loaded: " << e.getDescription();
        }
    }

private:
    // By ticket: the texture's name and group.
    std::map<Ogre::BackgroundProcessTicket, std::pair<std::string, std::string>> pending;
};

TextureUploads& texture_uploads()
{
    static TextureUploads uploads;
    return uploads;
}

// Renders frames until the background work of the ticket is done; false,
// after the warnings, when the window is closed first.
bool wait_for(Ogre::Root& root, Ogre::RenderWindow& window, Ogre::BackgroundProcessTicket ticket,
              const char* stage)
{
    Ogre::ResourceBackgroundQueue& queue = Ogre::ResourceBackgroundQueue::getSingleton();
    while (!queue.isProcessComplete(ticket)) {
        OgreBites::WindowEventUtilities::messagePump();
        if (window.isClosed()) {
            logging::message(std::clog, logging::base_name(__FILE__), __LINE__, "load_assets")
                << "Shutdown during: " << stage;
            if (!queue.isProcessComplete(ticket)) {
                queue.abortRequest(ticket);
                logging::message(std::clog, logging::base_name(__FILE__), __LINE__, "load_assets")
                    << "Aborted ticket: " << stage;
            }
            return false;
        }
        window.update(true);
        root.renderOneFrame();
    }
    return true;
}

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
        VRDN_WARNING << "Invalid texture quality: " << texture_quality
                     << ". Valid values are low, medium, high. Defaulting to medium.";
        load_location(root, general, "medium");
    }

    Ogre::ResourceBackgroundQueue& queue = Ogre::ResourceBackgroundQueue::getSingleton();
    if (!wait_for(root, window, queue.initialiseAllResourceGroups(), "InitialiseAllResourceGroups"))
        return;
    if (!wait_for(root, window, queue.prepareResourceGroup(general), "PrepareResourceGroup"))
        return;
    screen.wait();
    groups.loadResourceGroup(general, true, true);
}

void load_location(Ogre::Root&, const std::string& group, const std::string& location)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const resource_location& entry : list_locations(os::paths::pkgdatadir() / "ogre" / location)) {
        const bool zip = entry.type == "Zip";
        const archive_images listing =
            zip ? zip_auto_images(entry.path) : archive_images{{}, folder_auto_images(entry.path)};
        // The engine refuses an archive it cannot open, ending start-up: such
        // an archive is left out.
        if (!listing.error.empty()) {
            VRDN_WARNING << "could not open " << entry.path.string() << ": " << listing.error;
            continue;
        }
        // A folder is indexed with its sub-folders, as a zip archive is, so
        // that names with folder parts ("ui/auto/clear.png") are found.
        groups.addResourceLocation(entry.path.string(), entry.type, group, !zip);
        for (const auto_image& image : listing.images)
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
    made->setBackgroundLoaded(true);
    Ogre::Pass* pass = made->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    pass->setDepthCheckEnabled(false);
    pass->createTextureUnitState(texture, 0)->setTextureAddressingMode(Ogre::TextureUnitState::TAM_CLAMP);

    // The texture unit may have made the texture already.
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    textures.createOrRetrieve(texture, group).first->setBackgroundLoaded(true);
    const Ogre::BackgroundProcessTicket ticket = Ogre::ResourceBackgroundQueue::getSingleton().prepare(
        textures.getResourceType(), texture, group, false, nullptr, nullptr, &texture_uploads());
    texture_uploads().expect(ticket, texture, group);
}
