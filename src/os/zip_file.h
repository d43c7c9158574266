#ifndef VRDN_OS_ZIP_FILE_H
#define VRDN_OS_ZIP_FILE_H

#include <boost/filesystem/path.hpp>

#include <zzip/zzip.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace os {

struct zip_closer {
    void operator()(ZZIP_DIR* archive) const { zzip_dir_close(archive); }
};
using zip_archive = std::unique_ptr<ZZIP_DIR, zip_closer>;

// A zip archive from outside, opened as input_file opens a file (read_file.h);
// null when it cannot be opened, with the reason in `problem`: zziplib's
// text, the archive's path where that text names the file.
zip_archive open_zip(const boost::filesystem::path& path, std::string& problem);

// What an archive's directory records of an entry's content, which zziplib
// reads without comparing.
struct zip_record {
    std::uint32_t size;
    std::uint32_t crc32;
};

// The record of the entry that zzip_file_open opens by `name` (with no
// flags): the first of that exact name. None when there is no such entry.
std::optional<zip_record> find_record(const zip_archive& archive, const std::string& name);

} // namespace os

#endif
