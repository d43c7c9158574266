#ifndef VRDN_FRONTEND_SHELL_COMMAND_LINE_H
#define VRDN_FRONTEND_SHELL_COMMAND_LINE_H

namespace settings {

// What the program's command line asks for: "--config" shows the rendering
// configuration dialog before start-up goes on, "--developer" turns on
// developer mode (each also as a prefix: "--dev"). Every other word is
// ignored; a word the switches cannot take, such as a switch given a value
// ("--developer=1"), is ignored after a warning line naming it.
struct command_line {
    bool config = false;
    bool developer = false;
};

command_line parse_command_line(int argc, const char* const* argv);

} // namespace settings

#endif
