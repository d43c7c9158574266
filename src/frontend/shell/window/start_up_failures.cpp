#include "frontend/shell/window/detail/start_up_failures.h"

#include "core/logging.h"
#include "frontend/shell/window/detail/tell_failure.h"
#include "frontend/shell/window/detail/window_setup.h"
#include "os/paths.h"

#include <OGRE/OgreException.h>

namespace {

// A user folder that cannot be had (an odd environment): the line names the
// variable and excerpts the folder.
int folder_failure(const os::paths::folder_error& error)
{
    tell_failure([&error](logging::line& line) { error.describe(line); });
    return 1;
}

// A damaged install, or a plug-in that cannot be loaded: the line names what
// cannot be read or loaded, and why.
int one_line(const std::exception& error)
{
    tell_failure([&error](logging::line& line) { line << error; });
    return 1;
}

// The rendering engine's word, at start-up, that a file or an item (a
// material, a font) of the resources it was asked for is not there, or is
// there twice: the package data is damaged.
int missing_resource(const Ogre::Exception& error)
{
    return one_line(os::paths::install_error(error.getDescription()));
}

} // namespace

std::optional<int> run_start_up_step(const std::function<std::optional<int>()>& step)
{
    try {
        return step();
    } catch (const os::paths::folder_error& error) {
        return folder_failure(error);
    } catch (const os::paths::install_error& error) {
        return one_line(error);
    } catch (const plugin_error& error) {
        return one_line(error);
    } catch (const Ogre::FileNotFoundException& error) {
        return missing_resource(error);
    } catch (const Ogre::ItemIdentityException& error) {
        return missing_resource(error);
    }
}
