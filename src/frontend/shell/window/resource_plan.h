#ifndef VRDN_FRONTEND_SHELL_WINDOW_RESOURCE_PLAN_H
#define VRDN_FRONTEND_SHELL_WINDOW_RESOURCE_PLAN_H

#include <boost/filesystem/path.hpp>

#include <string>
#include <vector>

// What one location folder of the package data gives the rendering engine:
// its resource locations and the images below folders named "auto", each of
// which gets a ready-made material of its name. Reading the folder needs no
// engine.

// The engine's archive type of a folder location: a folder read as
// folder_archive.h says, not the engine's own "FileSystem" type, whose index
// follows a link back into its parent and opens a FIFO for reading.
extern const char* const folder_type;

// One resource location: a zip archive or a folder directly inside the
// location folder.
struct resource_location {
    boost::filesystem::path path;
    // The engine's archive type: "Zip" or `folder_type`.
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
// order: regular files whose name ends in ".zip" (exactly) and folders, links
// followed. An entry whose status cannot be read (a link loop, a dangling
// link) and a link to a folder that holds the location folder or lies inside
// it are left out, each with a warning naming it. A folder that cannot be
// read is a damaged install: os::paths::install_error.
std::vector<resource_location> list_locations(const boost::filesystem::path& folder);

// What a folder location holds, by paths relative to it with slashes
// between their parts: each folder's entries in byte-wise name order, a
// folder's content after the folder.
struct folder_listing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// Everything below a folder location (an entry of a location folder), links
// followed. Hidden entries (names starting with ".") are left out, as the
// engine's own index leaves them out. So is, with a warning naming it, an
// entry whose status cannot be read (a link loop, a dangling link), a link to
// a folder inside or above one already scanned (the location itself and the
// location folder holding it count as scanned), an entry that is neither a
// regular file nor a folder (a FIFO, a device) and a folder that cannot be
// listed.
folder_listing scan_folder(const boost::filesystem::path& location);

// The images of a folder location: every file below a folder named "auto",
// at any depth, from the location's files (`folder_listing::files`).
std::vector<auto_image> folder_auto_images(const std::vector<std::string>& files);

// The images of a zip archive, or why it cannot be opened.
struct archive_images {
    // Why the archive cannot be opened (os/zip_file.h); empty when it can.
    std::string error;
    std::vector<auto_image> images;
};

// The images of a zip archive: the file entries directly inside a folder
// named "auto" (entries naming folders are skipped), in archive order, with
// backslashes turned into slashes.
archive_images zip_auto_images(const boost::filesystem::path& archive);

#endif
