/*
 * Opens a zip archive by handing input_file's descriptor to zziplib, and turns zziplib's error
 * codes into text with the archive's path in place of the "%s".
 */
#include "os/zip_file.h"

#include "os/read_file.h"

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
    if (!archive)
        problem = zip_problem(error, path.string());
    return archive;
}

std::string zip_problem(int error, const std::string& archive)
{
    std::string problem = zzip_strerror(error);
    // Only the first "%s" is replaced; a text without one comes back as zziplib gives it.
    const std::size_t name = problem.find("%s");
    if (name != std::string::npos)
        problem.replace(name, 2, archive);
    return problem;
}

} // namespace os
