#include "toolkit/manager.h"

#include "core/logging.h"
#include "os/paths.h"

#include <OGRE/OgreImage.h>
#include <OGRE/OgreRenderTarget.h>

#include <boost/filesystem/operations.hpp>

#include <ctime>
#include <memory>
#include <new>
#include <stdexcept>

namespace Toolkit {

namespace {

// "screenshot_YYYYMMDD_HHMMSS.png" for the local time of this moment.
std::string screenshot_name()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "screenshot_%Y%m%d_%H%M%S.png", &local);
    return name;
}

} // namespace

void Manager::screenshot()
{
    VRDN_WARNING << "OI!";
    const unsigned width = render_target.getWidth(), height = render_target.getHeight();
    const std::string file_name = screenshot_name();
    std::shared_ptr<std::uint8_t> buffer;
    try {
        buffer.reset(new std::uint8_t[std::size_t(width) * height * 3], d());
    } catch (const std::bad_alloc& e) {
        VRDN_WARNING << e;
        throw std::runtime_error("bad rat");
    }
    const Ogre::PixelBox box(width, height, 1, Ogre::PF_B8G8R8, buffer.get());
    // The back buffer, which holds the last frame drawn, even for a full-screen
    // window, for which the engine would read the front buffer: GL gives no
    // readable front buffer there (Mesa hands back black).
    render_target.copyContentsToMemory(Ogre::Box(0, 0, width, height), box, Ogre::RenderTarget::FB_BACK);
    Ogre::Image image;
    image.loadDynamicImage(buffer.get(), width, height, 1, Ogre::PF_B8G8R8, false);
    boost::filesystem::path folder;
    try {
        folder = os::paths::localappdatadir() / "screenshots";
        boost::filesystem::create_directories(folder);
    } catch (const std::exception& e) {
        VRDN_WARNING << e;
        throw std::runtime_error("bad weasel");
    }
    image.save((folder / file_name).string());
}

} // namespace Toolkit
