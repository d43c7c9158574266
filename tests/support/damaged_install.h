#ifndef VRDN_TESTS_SUPPORT_DAMAGED_INSTALL_H
#define VRDN_TESTS_SUPPORT_DAMAGED_INSTALL_H

// A damaged install: an install root of its own (support/install_root.h)
// whose package data lacks an item, or holds in its place something that
// cannot be read as it.

#include "support/install_root.h"
#include "support/odd_files.h"
#include "support/odd_runs.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>

#include <map>
#include <optional>
#include <string>

// One damage: `done` is done to `item`, a path inside the package data
// folder (empty for the folder itself); a null `done` takes the item out.
struct Damage {
    const char* item;
    void (*done)(const boost::filesystem::path& item);
};

// A run of a program on a damaged install, and how it must end.
struct DamagedRun {
    const char* name;
    Damage damage;
    int status;
    // What the run writes, "{data}" standing for the package data folder.
    std::string says;
};

inline void put_plain_file(const boost::filesystem::path& item)
{
    boost::filesystem::remove_all(item);
    write_text(item, "a plain file\n");
}

inline void put_dangling_link(const boost::filesystem::path& item)
{
    boost::filesystem::remove_all(item);
    boost::filesystem::create_symlink(item.filename().string() + ".nowhere", item);
}

inline void put_link_loop(const boost::filesystem::path& item)
{
    boost::filesystem::remove_all(item);
    make_link_loop(item);
}

inline void put_fifo(const boost::filesystem::path& item)
{
    boost::filesystem::remove_all(item);
    make_fifo(item);
}

// Stops every user but root, whom no mode stops: the runs go as another
// user then (support/odd_runs.h).
inline void make_unreadable(const boost::filesystem::path& item)
{
    boost::filesystem::permissions(item, boost::filesystem::no_perms);
}

// An install root of its own (support/install_root.h) with `main.lua`
// written and then one damage done, and user folders of its own, which a
// user other than root may use: the program runs as such a user
// (`run_odd_unprivileged`), as a damage by mode stops no one else.
class DamagedInstall : public InstallRoot {
public:
    DamagedInstall(const std::string& program, const std::string& main, const Damage& damage)
        : InstallRoot(program), item(*damage.item ? data() / damage.item : data())
    {
        write_main(main);
        if (damage.done)
            damage.done(item);
        else
            boost::filesystem::remove_all(item);
        boost::filesystem::create_directories(user() / "data");
        boost::filesystem::create_directories(user() / "state");
        hand_to_unprivileged(user());
    }
    // What removing the install root needs back.
    ~DamagedInstall()
    {
        boost::system::error_code ignored;
        boost::filesystem::permissions(item, boost::filesystem::owner_all, ignored);
    }

    // The folder of the user folders, where the logs are.
    boost::filesystem::path user() const { return folder() / "user"; }
    // The environment that names them.
    std::map<std::string, std::optional<std::string>> environment() const
    {
        return {{"XDG_DATA_HOME", (user() / "data").string()}, {"XDG_STATE_HOME", (user() / "state").string()}};
    }

private:
    boost::filesystem::path item;
};

// `text` with the package data folder of `root` in place of each "{data}".
inline std::string with_data(std::string text, const InstallRoot& root)
{
    const std::string mark = "{data}";
    const std::string data = root.data().string();
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + data.size()))
        text.replace(at, mark.size(), data);
    return text;
}

#endif
