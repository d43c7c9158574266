#include "frontend/shell/window/resource_plan.h"

#include <boost/filesystem/operations.hpp>

#include <zzip/lib.h>

#include <algorithm>

namespace fs = boost::filesystem;

namespace {

bool is_zip_name(const fs::path& path)
{
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".zip") == 0;
}

auto_image image_of(const std::string& texture)
{
    return {material_name(texture), texture};
}

// The path of `file` below `base`, with slashes between its parts.
std::string relative_name(const fs::path& base, const fs::path& file)
{
    return file.string().substr(base.string().size() + 1);
}

} // namespace

std::string material_name(const std::string& texture)
{
    const std::size_t slash = texture.rfind('/');
    const std::size_t dot = texture.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return texture;
    return texture.substr(0, dot);
}

std::vector<resource_location> list_locations(const fs::path& folder)
{
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });

    std::vector<resource_location> locations;
    for (const fs::path& entry : entries) {
        if (fs::is_regular_file(entry) && is_zip_name(entry))
            locations.push_back({entry, "Zip"});
        else if (fs::is_directory(entry))
            locations.push_back({entry, "FileSystem"});
    }
    return locations;
}

std::vector<auto_image> folder_auto_images(const fs::path& location)
{
    std::vector<auto_image> images;
    for (fs::recursive_directory_iterator it(location), end; it != end; ++it) {
        if (it->path().filename() != "auto" || !fs::is_directory(it->path()))
            continue;
        // Everything below is taken here, nested "auto" folders included.
        it.disable_recursion_pending();
        for (fs::recursive_directory_iterator inner(it->path()); inner != end; ++inner) {
            if (fs::is_regular_file(inner->path()))
                images.push_back(image_of(relative_name(location, inner->path())));
        }
    }
    return images;
}

archive_images zip_auto_images(const fs::path& archive)
{
    archive_images listing;
    zzip_error_t error = ZZIP_NO_ERROR;
    ZZIP_DIR* zip = zzip_dir_open(archive.c_str(), &error);
    if (!zip) {
        listing.error = zzip_strerror(error);
        return listing;
    }
    ZZIP_DIRENT entry;
    while (zzip_dir_read(zip, &entry)) {
        std::string name = entry.d_name;
        std::replace(name.begin(), name.end(), '\\', '/');
        if (name.empty() || name.back() == '/')
            continue;
        const fs::path folder = fs::path(name).parent_path();
        if (folder.filename() == "auto")
            listing.images.push_back(image_of(name));
    }
    zzip_dir_close(zip);
    return listing;
}
