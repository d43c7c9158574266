#include "frontend/shell/command_line.h"

#include "core/logging.h"

#include <boost/program_options.hpp>

#include <cstring>

namespace po = boost::program_options;

namespace settings {
namespace {

const po::options_description& switches()
{
    static const po::options_description general = [] {
        po::options_description options("General Config");
        options.add_options()
            ("config", "Display Ogre Config")
            ("developer", "Developer mode");
        return options;
    }();
    return general;
}

} // namespace

// Each word is read alone, so that a word the switches cannot take (a value
// given to one: "--developer=1") is left out, as the words that are no
// switch are, and the others still count. The warning names the word only:
// the option library's own text of it could hold placeholders of its own.
// Words after "--" are no options.
command_line parse_command_line(int argc, const char* const* argv)
{
    command_line line;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const char* const word[] = {argv[0], argv[i]};
        po::variables_map values;
        try {
            po::store(po::command_line_parser(2, word).options(switches()).allow_unregistered().run(), values);
        } catch (const po::error&) {
            VRDN_WARNING << "Ignored the command-line word " << logging::excerpt(argv[i]);
            continue;
        }
        line.config = line.config || values.count("config") > 0;
        line.developer = line.developer || values.count("developer") > 0;
    }
    return line;
}

} // namespace settings
