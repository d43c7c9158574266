#include "achievements/progress_file.h"

#include "core/logging.h"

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
        VRDN_WARNING << "Achievement parsing ::: Line --- Key : " << key << " : Progress : " << progress;
        entries.emplace(key, progress);
    }
    return entries;
}

void write_progress(std::ostream& out, const progress_map& entries)
{
    out.imbue(std::locale::classic());
    for (const auto& [name, progress] : entries)
        out << name << '=' << progress << '\n';
}

progress_map load_progress(const boost::filesystem::path& file)
{
    std::ifstream in(file.string(), std::ios::binary);
    if (!in) {
        VRDN_WARNING << "No Achievement file created yet! :: " << file.string();
        return {};
    }
    VRDN_WARNING << "Achievement file parsing :::" << file.string();
    return read_progress(in);
}

void save_progress(const boost::filesystem::path& file, const progress_map& entries)
{
    boost::filesystem::path temporary = file;
    temporary.replace_extension(".tmp");
    std::ofstream out(temporary.string(), std::ios::binary | std::ios::trunc);
    if (!out) {
        VRDN_WARNING << "Unable to open Achievement file for saving :: " << file.string();
        return;
    }
    write_progress(out, entries);
    out.flush();
    out.close();
    if (out.fail()) {
        // A full disk: what reached the temporary is not the whole store.
        VRDN_WARNING << "Unable to write Achievement file for saving :: " << file.string();
        boost::system::error_code ignored;
        boost::filesystem::remove(temporary, ignored);
        return;
    }
    // The rename replaces the old file in one step, so a crash at any point
    // leaves either the old file or the new one.
    boost::system::error_code error;
    boost::filesystem::rename(temporary, file, error);
    if (error)
        VRDN_WARNING << "Unable to replace Achievement file :: " << file.string() << " :: " << error.message();
}

} // namespace achievements
