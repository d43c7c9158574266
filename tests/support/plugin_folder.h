#ifndef VRDN_TESTS_SUPPORT_PLUGIN_FOLDER_H
#define VRDN_TESTS_SUPPORT_PLUGIN_FOLDER_H

#include "os/paths.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <string>
#include <vector>

// A plug-in folder of its own in a temporary folder, removed with the
// object: the rendering engine's plug-in folder, which the program loads its
// plug-ins from, without one plug-in (its library and the links to it, under
// whatever names the engine gives them).
class PluginFolder {
public:
    // How the folder holds the engine's entries: linked to, for a root in the
    // test's own process; or copied, for a program that sees this folder in
    // the place of the engine's (a link into that folder would lead back
    // here).
    enum class Entries { linked, copied };

    PluginFolder(const std::string& left_out, Entries entries)
        : folder(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-plugins-%%%%%%%%"))
    {
        boost::filesystem::create_directory(folder);
        for (const boost::filesystem::directory_entry& entry :
             boost::filesystem::directory_iterator(os::paths::ogreplugindir())) {
            const boost::filesystem::path& from = entry.path();
            const std::string name = from.filename().string();
            const boost::filesystem::path to = folder / name;
            if (name.rfind(left_out + ".", 0) == 0)
                left_names.push_back(name);
            else if (boost::filesystem::is_directory(from))
                continue; // the engine's CMake files
            else if (entries == Entries::linked)
                boost::filesystem::create_symlink(from, to);
            else if (boost::filesystem::is_symlink(from))
                boost::filesystem::copy_symlink(from, to);
            else
                boost::filesystem::copy_file(from, to);
        }
    }
    ~PluginFolder()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(folder, ignored);
    }
    PluginFolder(const PluginFolder&) = delete;
    PluginFolder& operator=(const PluginFolder&) = delete;

    // Puts `library` in the left-out plug-in's place, linked under each of
    // its names.
    void put_in_place(const boost::filesystem::path& library) const
    {
        for (const std::string& name : left_names)
            boost::filesystem::create_symlink(library, folder / name);
    }

    const boost::filesystem::path& path() const { return folder; }

private:
    boost::filesystem::path folder;
    std::vector<std::string> left_names;
};

// What start-up says when `plugin` is missing from the plug-in folder
// `folder`: one line, the program's name, the plug-in, and the engine's
// reason, which names the library it tried under the engine's own suffix.
inline void expect_missing_plugin_line(const std::string& said, const std::string& plugin,
                                       const boost::filesystem::path& folder)
{
    const std::string library = (folder / plugin).string();
    EXPECT_THAT(said, ::testing::StartsWith("vrdn: cannot load the plug-in " + plugin +
                                            ": Could not load dynamic library " + library +
                                            ".  System Error: " + library + ".so"));
    EXPECT_THAT(said, ::testing::EndsWith(": cannot open shared object file: No such file or directory\n"));
    EXPECT_EQ(count_of(said, "\n"), 1u) << said;
}

#endif
