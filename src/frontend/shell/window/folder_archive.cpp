/*
 * Gives the rendering engine an archive type for package-data folders whose names come from a
 * single listing that load takes with scan_folder. find, list and exists answer from that listing
 * in memory, so a query before load or after unload finds nothing. Only open, findFileInfo's sizes
 * and getModifiedTime go to the disk, through full_path. The factory makes and deletes the
 * archives and is registered with a static lifetime.
 */
#include "frontend/shell/window/folder_archive.h"

#include "frontend/shell/window/resource_plan.h"
#include "os/read_file.h"

#include <OGRE/OgreArchive.h>
#include <OGRE/OgreArchiveFactory.h>
#include <OGRE/OgreArchiveManager.h>
#include <OGRE/OgreException.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace {

class FolderArchive : public Ogre::Archive {
public:
    FolderArchive(const Ogre::String& name, const Ogre::String& type) : Ogre::Archive(name, type) {}

    bool isCaseSensitive() const override { return true; }

    // A second load scans the folder afresh and replaces both members.
    void load() override
    {
        listing = scan_folder(mName);
        // known holds files only, so exists is false for a folder name, and a name must match the
        // listing exactly, case included.
        known = {listing.files.begin(), listing.files.end()};
    }

    void unload() override
    {
        listing = {};
        known.clear();
    }

    Ogre::DataStreamPtr open(const Ogre::String& filename, bool) const override
    {
        const std::string path = full_path(filename);
        os::input_file file(path);
        std::FILE* stream = file.is_open() ? ::fdopen(file.handle(), "rb") : nullptr;
        if (!stream) {
            // When fdopen failed, the file is open and errno tells why; otherwise the reason is
            // the one os::input_file recorded.
            const std::string why = file.is_open() ? std::strerror(errno) : file.problem().message();
            OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "Cannot open " + path + ": " + why, "FolderArchive::open");
        }
        // From here the descriptor belongs to the FILE stream that fdopen made, so `file` must let
        // go of it.
        file.release();
        return Ogre::DataStreamPtr(OGRE_NEW Ogre::FileHandleDataStream(filename, stream));
    }

    Ogre::StringVectorPtr list(bool recursive, bool dirs) const override { return find("*", recursive, dirs); }

    Ogre::FileInfoListPtr listFileInfo(bool recursive, bool dirs) const override
    {
        return findFileInfo("*", recursive, dirs);
    }

    Ogre::StringVectorPtr find(const Ogre::String& pattern, bool recursive, bool dirs) const override
    {
        auto names = std::make_shared<Ogre::StringVector>();
        // dirs chooses which list is searched; folders and files never mix in one result.
        for (const std::string& name : dirs ? listing.folders : listing.files)
            if (matches(name, pattern, recursive))
                names->push_back(name);
        return names;
    }

    Ogre::FileInfoListPtr findFileInfo(const Ogre::String& pattern, bool recursive, bool dirs) const override
    {
        auto infos = std::make_shared<Ogre::FileInfoList>();
        const Ogre::StringVectorPtr names = find(pattern, recursive, dirs);
        for (const std::string& name : *names) {
            const std::size_t slash = name.rfind('/');
            const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
            struct stat status;
            // Folders, and files whose stat fails, get size 0, and the same size fills both the
            // compressed and uncompressed fields. For "ui/auto/clear.png" the path is "ui/auto/"
            // and the base name is "clear.png".
            const std::size_t size =
                !dirs && ::stat(full_path(name).c_str(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
            infos->push_back({this, name, name.substr(0, base), name.substr(base), size, size});
        }
        return infos;
    }

    bool exists(const Ogre::String& filename) const override { return known.count(filename) > 0; }

    time_t getModifiedTime(const Ogre::String& filename) const override
    {
        struct stat status;
        // A file that stat cannot reach reports time 0 instead of throwing.
        return ::stat(full_path(filename).c_str(), &status) == 0 ? status.st_mtime : 0;
    }

private:
    std::string full_path(const std::string& name) const { return mName + "/" + name; }

    // As the engine's folder archives match: the pattern's folder part
    // (up to its last "/") starts the name, and its last part matches the
    // name's file name; without `recursive`, directly inside that folder.
    static bool matches(const std::string& name, const std::string& pattern, bool recursive)
    {
        const std::size_t slash = pattern.rfind('/');
        const std::size_t folder = slash == std::string::npos ? 0 : slash + 1;
        if (name.compare(0, folder, pattern, 0, folder) != 0)
            return false;
        const std::size_t base = name.rfind('/');
        const std::size_t name_start = base == std::string::npos ? 0 : base + 1;
        if (!recursive && name_start > folder)
            return false;
        return Ogre::StringUtil::match(name.substr(name_start), pattern.substr(folder), true);
    }

    folder_listing listing;
    std::unordered_set<std::string> known;
};

class FolderArchiveFactory : public Ogre::ArchiveFactory {
public:
    const Ogre::String& getType() const override
    {
        // Static, so the returned reference stays valid for every caller.
        static const Ogre::String type = folder_type;
        return type;
    }

    using Ogre::ArchiveFactory::createInstance;
    Ogre::Archive* createInstance(const Ogre::String& name, bool) override
    {
        return OGRE_NEW FolderArchive(name, getType());
    }

    // OGRE_DELETE pairs with the OGRE_NEW in createInstance.
    void destroyInstance(Ogre::Archive* archive) override { OGRE_DELETE archive; }
};

} // namespace

void register_folder_archives()
{
    // The engine's archive manager destroys the archives through their
    // factory when the root goes: the factory outlives every root.
    static FolderArchiveFactory factory;
    Ogre::ArchiveManager::getSingleton().addArchiveFactory(&factory);
}
