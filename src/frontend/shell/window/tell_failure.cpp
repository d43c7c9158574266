#include "frontend/shell/window/detail/tell_failure.h"

#include "core/logging.h"
#include "os/logfiles.h"
#include "os/report.h"

#include <iostream>
#include <string>

void tell_failure(const std::function<void(logging::line&)>& describe)
{
    logging::line line;
    line << "vrdn: ";
    describe(line);
    logging::write_line(std::cerr, line);
    // The terminal's standard error, saved before the redirection: the layer
    // writes to the streams alone, and they are the log files now.
    const int terminal = os::terminal_stderr();
    if (terminal < 0)
        return;
    const std::string text = line.str() + '\n';
    os::write_all(terminal, text.data(), text.size());
}
