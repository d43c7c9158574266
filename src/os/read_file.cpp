#include "os/read_file.h"

#include <cstdio>

namespace os {

bool read_file(const boost::filesystem::path& path, std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}

} // namespace os
