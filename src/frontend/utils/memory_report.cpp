#include "frontend/utils/detail/utils_functions.h"

#include "core/logging.h"

#include <OGRE/OgreCompositorManager.h>
#include <OGRE/OgreGpuProgramManager.h>
#include <OGRE/OgreHighLevelGpuProgramManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreSkeletonManager.h>
#include <OGRE/OgreTextureManager.h>
#include <OGRE/Overlay/OgreFontManager.h>

#include <cstddef>
#include <iostream>
#include <sstream>
#include <string>

namespace utils {
namespace {

// The engine's resource manager of one kind; null while there is none (the
// textures and GPU programs come with the render system, the fonts with the
// overlays).
template <class M>
Ogre::ResourceManager* manager()
{
    return M::getSingletonPtr();
}

const struct {
    const char* label;
    Ogre::ResourceManager* (*get)();
} resource_managers[] = {
    {"Meshes:\t\t\t", manager<Ogre::MeshManager>},
    {"Materials:\t\t", manager<Ogre::MaterialManager>},
    {"Fonts:\t\t\t", manager<Ogre::FontManager>},
    {"Skeletons:\t\t", manager<Ogre::SkeletonManager>},
    {"Textures:\t\t", manager<Ogre::TextureManager>},
    {"Compositors:\t\t", manager<Ogre::CompositorManager>},
    {"GpuPrograms:\t\t", manager<Ogre::GpuProgramManager>},
    {"HighLevelGpuPrograms:\t", manager<Ogre::HighLevelGpuProgramManager>},
};

} // namespace

// The report goes to standard error, the error log; a missing manager counts 0.
int mem(lua_State*)
{
    std::ostringstream report;
    report << "\n====================\nOgre Resources Memory Usage (bytes):\n";
    std::size_t total = 0;
    for (const auto& kind : resource_managers) {
        const Ogre::ResourceManager* resources = kind.get();
        const std::size_t bytes = resources ? resources->getMemoryUsage() : 0;
        total += bytes;
        report << kind.label << bytes << "\n";
    }
    report << "\nTotal:\t\t\t" << total << "\n\n====================\n";
    // Line by line through the logging layer, as every line of the log goes:
    // the engine's own text, tabs and all.
    std::istringstream lines(report.str());
    for (std::string line; std::getline(lines, line);)
        logging::write_line(std::clog, logging::line() << logging::engine(line));
    return 0;
}

} // namespace utils
