#include "frontend/shell/command_line.h"

#include <boost/program_options.hpp>

namespace po = boost::program_options;

namespace settings {

command_line parse_command_line(int argc, const char* const* argv)
{
    po::options_description general("General Config");
    general.add_options()
        ("config", "Display Ogre Config")
        ("developer", "Developer mode");

    po::variables_map values;
    po::store(po::command_line_parser(argc, argv).options(general).allow_unregistered().run(), values);
    po::notify(values);

    command_line line;
    line.config = values.count("config") > 0;
    line.developer = values.count("developer") > 0;
    return line;
}

} // namespace settings
