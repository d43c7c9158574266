#ifndef VRDN_FRONTEND_SHELL_WINDOW_RESOURCES_H
#define VRDN_FRONTEND_SHELL_WINDOW_RESOURCES_H

#include <string>

namespace Ogre {
class RenderWindow;
class Root;
} // namespace Ogre

class LoadingScreen;

// Loads the package's resources below the folder `ogre` of the package data
// folder: the location "load" into the group "load" at once, then, behind the
// loading screen, "common" and the texture-quality location ("low", "medium"
// or "high"; anything else is "medium" after a warning) into the default
// group, initialised, prepared and loaded while the loading screen keeps
// rendering between scripts and resources. Leaves the loading screen shown.
// Returns early, after the warning "Shutdown during: <stage>", when the
// window is closed meanwhile.
void load_assets(Ogre::Root& root, const std::string& texture_quality, LoadingScreen& screen,
                 Ogre::RenderWindow& window);

// Adds the entries of one location folder to a group (zip archives and
// folders, in name order, as list_locations finds them; folders as the
// archive type of folder_archive.h) and makes the materials of their "auto"
// images. A zip archive that cannot be opened is left out after the warning
// "could not open <path>: <reason>".
void load_location(Ogre::Root& root, const std::string& group, const std::string& location);

// Makes a material showing a texture of the group (unlit, alpha-blended, no
// depth check, clamped); both load with the group. A material name already
// taken is skipped with a warning.
void queue_material_loading(const std::string& group, const std::string& material, const std::string& texture);

#endif
