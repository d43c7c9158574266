#ifndef VRDN_OS_ZIP_FILE_H
#define VRDN_OS_ZIP_FILE_H

#include <boost/filesystem/path.hpp>

#include <zzip/zzip.h>

#include <memory>
#include <string>

namespace os {

struct zip_closer {
    void operator()(ZZIP_DIR* archive) const { zzip_dir_close(archive); }
};
using zip_archive = std::unique_ptr<ZZIP_DIR, zip_closer>;

// A zip archive from outside, opened as input_file opens a file (read_file.h);
// null when it cannot be opened, with the reason in `problem` (zip_problem).
zip_archive open_zip(const boost::filesystem::path& path, std::string& problem);

// zziplib's text for one of its errors, with the archive's path where that
// text names the archive ("No such file found in zip-file %s").
std::string zip_problem(int error, const std::string& archive);

} // namespace os

#endif
