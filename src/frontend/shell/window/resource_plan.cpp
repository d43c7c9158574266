/*
 * Plans the resource locations and their automatic images. list_locations finds the zip archives
 * and folders at the top of an install folder. scan_folder walks one folder location into
 * relative, '/'-joined file and folder names. folder_auto_images and zip_auto_images pick the
 * images in "auto" folders, each with a material name from material_name. A FolderScan keeps the
 * canonical folders seen so far, shared by enter and scan, so links leading into or above them are
 * skipped. list_locations and scan_folder each start a fresh one.
 */
#include "frontend/shell/window/resource_plan.h"

#include "core/logging.h"
#include "os/paths.h"
#include "os/zip_file.h"

#include <boost/filesystem/operations.hpp>

#include <algorithm>

namespace fs = boost::filesystem;

const char* const folder_type = "Folder";

namespace {

bool is_zip_name(const fs::path& path)
{
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    // The match is case-sensitive and on the last extension only: "maps.zip" counts, while
    // "maps.ZIP" and "maps.zip.bak" do not.
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".zip") == 0;
}

auto_image image_of(const std::string& texture)
{
    return {material_name(texture), texture};
}

// The entries of a folder in byte-wise name order.
std::vector<fs::path> sorted_entries(const fs::path& folder, boost::system::error_code& error)
{
    std::vector<fs::path> entries;
    // Reading stops at the first error, which stays in `error`. Callers then drop the partial
    // list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return entries;
}

// Whether `outer` is `inner` or holds it; both canonical.
bool holds(const fs::path& outer, const fs::path& inner)
{
    // Paths compare by component: "/a/b" holds "/a/b/c" and itself, but not "/a/bc" or "/a".
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// The status of an entry, links followed; false, after the warning, when it
// cannot be read.
bool read_status(const fs::path& entry, fs::file_status& status)
{
    boost::system::error_code error;
    // Links are followed, so a dangling link fails here and is skipped with a warning.
    status = fs::status(entry, error);
    if (error)
        VRDN_WARNING << "Skipped " << logging::outside(entry.string()) << ": " << error.message();
    return !error;
}

// The walk of a folder location, and the folders it has scanned, by their
// canonical paths.
class FolderScan {
public:
    explicit FolderScan(std::vector<fs::path> scanned) : scanned(std::move(scanned)) {}

    // Lists what `folder` holds, its names starting with `prefix`.
    void scan(const fs::path& folder, const std::string& prefix)
    {
        boost::system::error_code error;
        const std::vector<fs::path> entries = sorted_entries(folder, error);
        if (error) {
            VRDN_WARNING << "Skipped " << logging::outside(folder.string()) << ": " << error.message();
            return;
        }
        for (const fs::path& entry : entries) {
            const std::string name = entry.filename().string();
            fs::file_status status;
            // Names starting with '.' are skipped silently, without a warning.
            if (name.front() == '.' || !read_status(entry, status))
                continue;
            if (fs::is_regular_file(status)) {
                // A file "sky.png" in a subfolder "auto" is listed as "auto/sky.png". Each folder
                // is listed before what it holds.
                listing.files.push_back(prefix + name);
            } else if (!fs::is_directory(status)) {
                VRDN_WARNING << "Skipped " << logging::outside(entry.string()) << ": not a regular file or folder";
            } else if (enter(entry)) {
                listing.folders.push_back(prefix + name);
                scan(entry, prefix + name + "/");
            }
        }
    }

    // Whether a walk goes into the folder `entry`, which it then counts as
    // scanned: not, after a warning, when it is a link to a folder inside or
    // above one already scanned.
    bool enter(const fs::path& entry)
    {
        boost::system::error_code error;
        const fs::path real = fs::canonical(entry, error);
        if (error) {
            VRDN_WARNING << "Skipped " << logging::outside(entry.string()) << ": " << error.message();
            return false;
        }
        // Only links are checked. A link is refused if it leads to a folder already scanned or
        // inside one, which would list it twice, or to a folder above one, which would loop.
        const bool back = fs::is_symlink(fs::symlink_status(entry, error))
                          && std::any_of(scanned.begin(), scanned.end(), [&real](const fs::path& folder) {
                                 return holds(folder, real) || holds(real, folder);
                             });
        if (back) {
            VRDN_WARNING << "Skipped " << logging::outside(entry.string())
                         << ": a link back into the folders already scanned";
            return false;
        }
        // Plain folders are recorded too, so a later link to them is caught.
        scanned.push_back(real);
        return true;
    }

    folder_listing listing;

private:
    std::vector<fs::path> scanned;
};

} // namespace

std::string material_name(const std::string& texture)
{
    const std::size_t slash = texture.rfind('/');
    const std::size_t dot = texture.rfind('.');
    // A dot before the last slash is not an extension. "dir.v2/file" stays as it is, while
    // "auto/sky.png" becomes "auto/sky".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return texture;
    return texture.substr(0, dot);
}

std::vector<resource_location> list_locations(const fs::path& folder)
{
    boost::system::error_code error;
    const std::vector<fs::path> entries = sorted_entries(folder, error);
    if (error)
        throw os::paths::install_error(folder, error.message());
    // The install folder itself seeds the scan, so a top-level link back into it is refused.
    // canonical throws if the folder cannot be resolved. Entries that are neither a zip nor a
    // folder are ignored without a warning.
    FolderScan locations_walk({fs::canonical(folder)});
    std::vector<resource_location> locations;
    for (const fs::path& entry : entries) {
        fs::file_status status;
        if (!read_status(entry, status))
            continue;
        if (fs::is_regular_file(status) && is_zip_name(entry))
            locations.push_back({entry, "Zip"});
        else if (fs::is_directory(status) && locations_walk.enter(entry))
            locations.push_back({entry, folder_type});
    }
    return locations;
}

folder_listing scan_folder(const fs::path& location)
{
    std::vector<fs::path> scanned;
    // The parent and the location itself seed the scan, so links to either, or into or above them,
    // are refused. A seed that cannot be resolved is left out.
    for (const fs::path& folder : {location.parent_path(), location}) {
        boost::system::error_code error;
        fs::path real = fs::canonical(folder, error);
        if (!error)
            scanned.push_back(std::move(real));
    }
    FolderScan walk(std::move(scanned));
    walk.scan(location, "");
    return std::move(walk.listing);
}

std::vector<auto_image> folder_auto_images(const std::vector<std::string>& files)
{
    std::vector<auto_image> images;
    for (const std::string& file : files) {
        const fs::path folder = fs::path(file).parent_path();
        // "auto" may be any folder on the path, so "a/auto/b/c.png" counts. A zip counts only
        // files whose immediate folder is "auto".
        if (std::find(folder.begin(), folder.end(), fs::path("auto")) != folder.end())
            images.push_back(image_of(file));
    }
    return images;
}

archive_images zip_auto_images(const fs::path& archive)
{
    archive_images listing;
    const os::zip_archive zip = os::open_zip(archive, listing.error);
    // When the archive does not open, the images stay empty and the error is as open_zip left it.
    if (!zip)
        return listing;
    ZZIP_DIRENT entry;
    while (zzip_dir_read(zip.get(), &entry)) {
        std::string name = entry.d_name;
        // Names with backslash separators are made '/'-separated. Names ending in '/' are folder
        // entries.
        std::replace(name.begin(), name.end(), '\\', '/');
        if (name.empty() || name.back() == '/')
            continue;
        const fs::path folder = fs::path(name).parent_path();
        if (folder.filename() == "auto")
            listing.images.push_back(image_of(name));
    }
    return listing;
}
