#include "os/zip_file.h"

#include "os/read_file.h"

// zziplib 0.13.72's directory records, which its public calls do not give
// (the build checks the release: src/os/CMakeLists.txt).
#include <zzip/lib.h>

namespace os {

zip_archive open_zip(const boost::filesystem::path& path, std::string& problem)
{
    input_file file(path);
    if (!file.is_open()) {
        problem = file.problem().message();
        return nullptr;
    }
    // zziplib takes the descriptor, opened or not.
    zzip_error_t error = ZZIP_NO_ERROR;
    zip_archive archive(zzip_dir_fdopen(file.release(), &error));
    if (!archive) {
        problem = zzip_strerror(error);
        const std::size_t name = problem.find("%s");
        if (name != std::string::npos)
            problem.replace(name, 2, path.string());
    }
    return archive;
}

std::optional<zip_record> find_record(const zip_archive& archive, const std::string& name)
{
    // A chain of records, each giving the distance to the next; 0 ends it.
    const zzip_dir_hdr* record = archive->hdr0;
    while (record) {
        if (name == record->d_name)
            return zip_record{record->d_usize, record->d_crc32};
        record = record->d_reclen == 0 ? nullptr
                                       : reinterpret_cast<const zzip_dir_hdr*>(
                                             reinterpret_cast<const char*>(record) + record->d_reclen);
    }
    return std::nullopt;
}

} // namespace os
