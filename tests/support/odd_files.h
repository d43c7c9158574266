#ifndef VRDN_TESTS_SUPPORT_ODD_FILES_H
#define VRDN_TESTS_SUPPORT_ODD_FILES_H

#include <boost/filesystem/operations.hpp>

#include <ostream>
#include <sys/stat.h>

// What a data folder can hold where a loader expects a regular file, each
// made at a path whose folder exists: none of them may hang a loader, end
// the program or fill its memory.

// Not empty, so that a rename over it fails as well.
inline void make_full_folder(const boost::filesystem::path& path)
{
    boost::filesystem::create_directories(path / "inside");
}

// Without a writer: opening it for reading waits for one.
inline void make_fifo(const boost::filesystem::path& path)
{
    ::mkfifo(path.c_str(), 0600);
}

// Endless bytes.
inline void make_link_to_dev_zero(const boost::filesystem::path& path)
{
    boost::filesystem::create_symlink("/dev/zero", path);
}

inline void make_link_loop(const boost::filesystem::path& path)
{
    boost::filesystem::create_symlink(path.filename(), path);
}

struct OddFile {
    const char* name;
    void (*make)(const boost::filesystem::path& path);
};

// Tests name a case by its name alone.
inline void PrintTo(const OddFile& odd, std::ostream* out)
{
    *out << odd.name;
}

inline const OddFile odd_files[] = {
    {"Folder", make_full_folder},
    {"Fifo", make_fifo},
    {"LinkToDevZero", make_link_to_dev_zero},
    {"LinkLoop", make_link_loop},
    {"DanglingLink",
     [](const boost::filesystem::path& path) { boost::filesystem::create_symlink(path.string() + ".nowhere", path); }},
};

#endif
