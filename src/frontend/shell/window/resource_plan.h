#ifndef VRDN_FRONTEND_SHELL_WINDOW_RESOURCE_PLAN_H
#define VRDN_FRONTEND_SHELL_WINDOW_RESOURCE_PLAN_H

#include <boost/filesystem/path.hpp>

#include <string>
#include <vector>

// What one location folder of the package data gives the rendering engine:
// its resource locations and the images below folders named "auto", each of
// which gets a ready-made material of its name. Reading the folder needs no
// engine.

// One resource location: a zip archive or a folder directly inside the
// location folder.
struct resource_location {
    boost::filesystem::path path;
    // The engine's archive type: "Zip" or "FileSystem".
    std::string type;

    bool operator==(const resource_location& other) const { return path == other.path && type == other.type; }
};

// An image with a material of its own: the texture is the image's name inside
// its location ("ui/auto/icons/x.png"), the material the same without the
// file name's extension ("ui/auto/icons/x").
struct auto_image {
    std::string material;
    std::string texture;

    bool operator==(const auto_image& other) const { return material == other.material && texture == other.texture; }
};

// The material name of a texture name: the extension (from the last dot of
// the file name) removed.
std::string material_name(const std::string& texture);

// The entries of a location folder that become locations, in byte-wise name
// order: regular files whose name ends in ".zip" (exactly) and folders. A
// folder that cannot be read throws boost::filesystem::filesystem_error.
std::vector<resource_location> list_locations(const boost::filesystem::path& folder);

// The images of a folder location: every regular file below a folder named
// "auto", at any depth, by its path relative to the location.
std::vector<auto_image> folder_auto_images(const boost::filesystem::path& location);

// The images of a zip archive, or why it cannot be opened.
struct archive_images {
    // zziplib's reason why the archive cannot be opened; empty when it can.
    std::string error;
    std::vector<auto_image> images;
};

// The images of a zip archive: the file entries directly inside a folder
// named "auto" (entries naming folders are skipped), in archive order, with
// backslashes turned into slashes.
archive_images zip_auto_images(const boost::filesystem::path& archive);

#endif
