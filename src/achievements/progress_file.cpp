#include "achievements/progress_file.h"

#include "core/logging.h"
#include "os/read_file.h"

#include <boost/filesystem/operations.hpp>

#include <fstream>
#include <locale>
#include <sstream>

namespace achievements {
namespace {

// The number that starts `text`, as formatted input reads it; 0 when there
// is none or it does not fit.
std::uint32_t leading_number(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::uint32_t value = 0;
    return in >> value ? value : 0;
}

} // namespace

progress_map read_progress(std::istream& in)
{
    progress_map entries;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.rfind('=');
        const std::string key = line.substr(0, equals);
        const std::uint32_t progress =
            leading_number(equals == std::string::npos ? line : line.substr(equals + 1));
        VRDN_WARNING << "Achievement parsing ::: Line --- Key : " << logging::excerpt(key)
                     << " : Progress : " << progress;
        entries.emplace(key, progress);
    }
    return entries;
}

std::size_t line_size(const std::string& name, std::uint32_t progress)
{
    return name.size() + std::to_string(progress).size() + 2;
}

void write_progress(std::ostream& out, const progress_map& entries)
{
    out.imbue(std::locale::classic());
    for (const auto& [name, progress] : entries)
        out << name << '=' << progress << '\n';
}

progress_map load_progress(const boost::filesystem::path& file)
{
    // A file that cannot be opened (a folder, a FIFO, a device) is a missing
    // one; a file past the limit is damaged and read as none.
    std::string text;
    const os::file_read got = os::read_file(file, text, os::text_file_limit);
    if (got.outcome == os::file_read::cannot_open) {
        VRDN_WARNING << "No Achievement file created yet! :: " << logging::outside(file.string());
        return {};
    }
    if (got.outcome == os::file_read::too_large) {
        VRDN_WARNING << "Achievement file damaged, not read :: " << logging::outside(file.string())
                     << " :: more than " << os::text_file_limit << " bytes";
        return {};
    }
    VRDN_WARNING << "Achievement file parsing :::" << logging::outside(file.string());
    std::istringstream in(text);
    return read_progress(in);
}

void save_progress(const boost::filesystem::path& file, const progress_map& entries)
{
    boost::filesystem::path temporary = file;
    temporary.replace_extension(".tmp");
    std::ofstream out(temporary.string(), std::ios::binary | std::ios::trunc);
    if (!out) {
        VRDN_WARNING << "Unable to open Achievement file for saving :: " << logging::outside(file.string());
        return;
    }
    write_progress(out, entries);
    out.flush();
    out.close();
    boost::system::error_code error;
    if (out.fail()) {
        // A full disk: what reached the temporary is not the whole store.
        VRDN_WARNING << "Unable to write Achievement file for saving :: " << logging::outside(file.string());
    } else {
        // The rename replaces the old file in one step, so a crash at any
        // point leaves either the old file or the new one.
        boost::filesystem::rename(temporary, file, error);
        if (!error)
            return;
        VRDN_WARNING << "Unable to replace Achievement file :: " << logging::outside(file.string())
                     << " :: " << error.message();
    }
    boost::filesystem::remove(temporary, error);
}

} // namespace achievements
