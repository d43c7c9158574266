#ifndef VRDN_TESTS_SUPPORT_INSTALL_ROOT_H
#define VRDN_TESTS_SUPPORT_INSTALL_ROOT_H

#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>

#include <string>

// An install root of its own in a temporary folder, removed with the object:
// a copy of one program of the build in `bin` and of the build's package data
// in `share/vrdn`, so that the program runs on data (a `main.lua`, say) that
// a test or a benchmark chooses. The build's programs are found beside the
// running one. Every user may reach the copies and run the program, as a
// user folder's test runs it as a user other than root.
class InstallRoot {
public:
    explicit InstallRoot(const std::string& program)
        : root(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-root-%%%%%%%%"))
    {
        const boost::filesystem::path build_bin = executable_path().parent_path();
        make_folder(root);
        make_folder(root / "bin");
        boost::filesystem::copy_file(build_bin / program, program_path(program));
        boost::filesystem::permissions(program_path(program), for_everyone);
        make_folder(root / "share");
        copy_tree(build_bin.parent_path() / "share" / "vrdn", data());
    }
    ~InstallRoot()
    {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(root, ignored);
    }
    InstallRoot(const InstallRoot&) = delete;
    InstallRoot& operator=(const InstallRoot&) = delete;

    boost::filesystem::path program_path(const std::string& program) const { return root / "bin" / program; }
    boost::filesystem::path data() const { return root / "share" / "vrdn"; }
    boost::filesystem::path folder() const { return root; }

    void write_main(const std::string& text) const { write_text(data() / "scripts" / "main.lua", text); }

private:
    static constexpr boost::filesystem::perms for_everyone = boost::filesystem::owner_all |
                                                              boost::filesystem::group_read |
                                                              boost::filesystem::group_exe |
                                                              boost::filesystem::others_read |
                                                              boost::filesystem::others_exe;

    static void make_folder(const boost::filesystem::path& folder)
    {
        boost::filesystem::create_directory(folder);
        boost::filesystem::permissions(folder, for_everyone);
    }

    static void copy_tree(const boost::filesystem::path& from, const boost::filesystem::path& to)
    {
        make_folder(to);
        for (const boost::filesystem::directory_entry& entry : boost::filesystem::directory_iterator(from)) {
            const boost::filesystem::path target = to / entry.path().filename();
            if (boost::filesystem::is_directory(entry.path()))
                copy_tree(entry.path(), target);
            else
                boost::filesystem::copy_file(entry.path(), target);
        }
    }

    boost::filesystem::path root;
};

#endif
