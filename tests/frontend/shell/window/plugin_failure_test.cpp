// A plug-in of the rendering engine that cannot be loaded ends start-up with
// one line that names it and gives the reason, and status 1, as the program
// tells a failure of its start-up: the program's own root over a plug-in
// folder that lacks the plug-in, or holds in its place a library that is no
// plug-in, which the root must not keep (it would call the entry points the
// library lacks as it goes).

#include "frontend/shell/window/detail/program_objects.h"
#include "frontend/shell/window/detail/start_up_failures.h"
#include "frontend/shell/window/detail/window_setup.h"
#include "support/plugin_folder.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>

namespace {

// How start-up ended with the root over `plugins`, and all it said.
struct RootEnd {
    std::optional<int> status;
    std::string said;
};

RootEnd make_program_root(const boost::filesystem::path& plugins)
{
    const StreamCapture err(std::cerr);
    const StreamCapture out(std::cout);
    const StreamCapture log(std::clog);
    RootEnd end;
    {
        // The objects go, the root with them, as the program's do when
        // start-up ends.
        program_objects objects({[] {}, [] {}});
        end.status = run_start_up_step([&]() -> std::optional<int> {
            make_root(objects, plugins);
            return std::nullopt;
        });
    }
    end.said = err.text() + out.text() + log.text();
    return end;
}

} // namespace

TEST(PluginFailure, APluginMissingIsOneLineNamingIt)
{
    for (const char* plugin : engine_plugins) {
        SCOPED_TRACE(plugin);
        const PluginFolder folder(plugin, PluginFolder::Entries::linked);
        const RootEnd end = make_program_root(folder.path());
        EXPECT_EQ(end.status, 1);
        expect_missing_plugin_line(end.said, plugin, folder.path());
    }
}

TEST(PluginFailure, ALibraryThatIsNoPluginIsOneLineNamingWhatItLacks)
{
    const struct {
        const char* library;
        const char* lacks;
    } libraries[] = {
        {VRDN_TEST_NO_PLUGIN, "dllStartPlugin"},
        {VRDN_TEST_START_ONLY_PLUGIN, "dllStopPlugin"},
    };
    for (const auto& [library, lacks] : libraries) {
        for (const char* plugin : engine_plugins) {
            SCOPED_TRACE(std::string(plugin) + " lacking " + lacks);
            const PluginFolder folder(plugin, PluginFolder::Entries::linked);
            folder.put_in_place(library);
            const RootEnd end = make_program_root(folder.path());
            EXPECT_EQ(end.status, 1);
            EXPECT_EQ(end.said, std::string("vrdn: cannot load the plug-in ") + plugin + ": no " + lacks + " in " +
                                    (folder.path() / plugin).string() + "\n");
        }
    }
}

TEST(PluginFailure, EveryPluginInItsFolderMakesTheRoot)
{
    const RootEnd end = make_program_root(os::paths::ogreplugindir());
    EXPECT_EQ(end.status, std::nullopt);
    EXPECT_EQ(end.said, "");
}
