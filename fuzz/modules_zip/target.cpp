// modules.zip as the module search reads an entry of it: the archive opened
// (zziplib), the entry's record found in the archive's own directory, its
// bytes read and inflated, their size and CRC-32 checked. Each input is an
// archive, written to a file of this process's own; the names read are
// those of the seeds' entries. An entry read whole must match its record,
// one that is not must leave nothing; a crash or a sanitizer's report is a
// fault.

#include "os/zip_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The file that holds the input, made once for the process.
const std::string& archive_file()
{
    static const std::string file = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder && *folder ? folder : "/tmp") + "/vrdn-fuzz-modules-" +
               std::to_string(::getpid()) + ".zip";
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& file = archive_file();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    std::string problem;
    const os::zip_archive archive = os::open_zip(file, problem);
    if (archive) {
        for (const char* name : {"menu.luac", "ui/stored.luac", "text.luac"}) {
            os::zip_content content;
            const os::zip_outcome read = os::read_entry(archive, name, content);
            if (read.status != os::zip_read::whole ? content.size != 0 || content.bytes
                                                   : content.size > 0 && !content.bytes)
                std::abort();
        }
    }
    ::unlink(file.c_str());
    return 0;
}
