#include "frontend/shell/settings.h"

#include "core/logging.h"
#include "os/read_file.h"

#include <boost/filesystem/operations.hpp>
#include <boost/program_options.hpp>

#include <sstream>
#include <stdexcept>

namespace po = boost::program_options;

namespace settings {

boost::filesystem::path path;
std::map<std::string, std::string> variables;
bool loaded = false;

namespace {

const po::options_description& options()
{
    static const po::options_description config = [] {
        po::options_description keys("Config");
        const auto text = [](const char* fallback) { return po::value<std::string>()->default_value(fallback); };
        keys.add_options()
            ("music", text("0.5"), "Music volume")
            ("sound", text("0.8"), "Sound volume")
            ("viewed_tips", text(""), "<viewed_tips>")
            ("viewed_intros", text(""), "<viewed_intros>")
            ("finished_missions", text(""), "Finished Missions")
            ("won_missions", text(""), "Won Missions")
            ("texture_quality", text("high"), "Texture Quality")
            ("scores", text(""), "Scores");
        return keys;
    }();
    return config;
}

// Storing an empty parse gives every key without a value its default.
void store_defaults(po::variables_map& values)
{
    po::store(po::parsed_options(&options()), values);
    po::notify(values);
}

// The text of a failure to load, an error message that the warning quotes.
// The library's own text of a line it cannot read substitutes placeholders
// into its message until none is left, without end when the line itself
// holds one ("%invalid_line%"); that text is made here from the line, bounded
// as an error names a value.
std::string failure_text(const std::exception& error)
{
    if (const auto* syntax = dynamic_cast<const po::invalid_config_file_syntax*>(&error))
        return "the options configuration file contains an invalid line '" + logging::bounded(syntax->tokens()) +
               "'";
    return error.what();
}

// A warning line of init_settings, whichever step of the reading writes it.
logging::message warning(unsigned line)
{
    return logging::message(std::clog, logging::base_name(__FILE__), line, "init_settings");
}

// The reading of `in`, or of a file found damaged before it was parsed, for
// the reason `damage`.
void read_settings(const boost::filesystem::path& file, std::istream& in, const std::string& damage)
{
    path = file;
    po::variables_map values;
    try {
        if (!damage.empty())
            throw std::runtime_error(damage);
        if (in)
            po::store(po::parse_config_file(in, options(), true), values);
        store_defaults(values);
    } catch (const std::exception& error) {
        warning(__LINE__) << "Exception thrown whilst loading general settings: "
                          << logging::error_text(failure_text(error));
        try {
            boost::filesystem::path corrupt = path;
            corrupt.replace_extension(".corrupt");
            boost::filesystem::rename(path, corrupt);
        } catch (const std::exception& rename_error) {
            warning(__LINE__) << "Exception thrown whilst renaming corrupt settings file: " << rename_error;
        }
        try {
            store_defaults(values);
        } catch (const std::exception& default_error) {
            warning(__LINE__) << "Exception thrown whilst resetting settings to default: " << default_error;
        }
    }

    for (const auto& value : values)
        variables.insert({value.first, value.second.as<std::string>()});
    loaded = true;
}

} // namespace

void init_settings(const boost::filesystem::path& file)
{
    if (file.empty()) {
        path = file;
        VRDN_WARNING << "Audio settings not initialised";
        return;
    }
    // A file that cannot be opened (a folder, a FIFO, a device) gives the
    // defaults; one past the limit is damaged.
    std::string text;
    const os::file_read got = os::read_file(file, text, os::text_file_limit);
    std::istringstream in(text);
    if (got.outcome == os::file_read::cannot_open)
        in.setstate(std::ios::failbit);
    const bool damaged = got.outcome == os::file_read::too_large;
    read_settings(file, in,
                  damaged ? "the file holds more than " + std::to_string(os::text_file_limit) + " bytes" : "");
}

void init_settings(const boost::filesystem::path& file, std::istream& in)
{
    read_settings(file, in, {});
}

std::string get_texture_quality()
{
    if (!loaded) {
        VRDN_WARNING << "Settings not loaded :: Unable to access setting: " << "texture_quality";
        return std::string();
    }
    return variables["texture_quality"];
}

} // namespace settings

