#ifndef VRDN_TESTS_SUPPORT_DAMAGED_INSTALL_H
#define VRDN_TESTS_SUPPORT_DAMAGED_INSTALL_H

// A damaged install: an install root of its own (support/install_root.h)
// whose package data lacks an item, or holds in its place something that
// cannot be read as it.

#include "support/install_root.h"
#include "support/odd_files.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>

#include <string>

// One damage: `item`, a path inside the package data folder (empty for the
// folder itself), is taken out, and `put`, unless null, puts something in
// its place.
struct Damage {
    const char* item;
    void (*put)(const boost::filesystem::path& path);
};

// A run of a program on a damaged install, and how it must end.
struct DamagedRun {
    const char* name;
    Damage damage;
    int status;
    // What the run writes, "{data}" standing for the package data folder.
    std::string says;
};

inline void put_plain_file(const boost::filesystem::path& path)
{
    write_text(path, "a plain file\n");
}

inline void put_dangling_link(const boost::filesystem::path& path)
{
    boost::filesystem::create_symlink(path.filename().string() + ".nowhere", path);
}

// Does the damage to the package data of `root`.
inline void damage(const InstallRoot& root, const Damage& damage)
{
    const boost::filesystem::path item = *damage.item ? root.data() / damage.item : root.data();
    boost::filesystem::remove_all(item);
    if (damage.put)
        damage.put(item);
}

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
