#ifndef VRDN_FRONTEND_SHELL_COMMAND_LINE_H
#define VRDN_FRONTEND_SHELL_COMMAND_LINE_H

namespace settings {

// What the program's command line asks for: "--config" shows the rendering
// configuration dialog before start-up goes on, "--developer" turns on
// developer mode. Every other word is accepted and ignored.
struct command_line {
    bool config = false;
    bool developer = false;
};

command_line parse_command_line(int argc, const char* const* argv);

} // namespace settings

#endif
