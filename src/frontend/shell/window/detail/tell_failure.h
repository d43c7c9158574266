#ifndef VRDN_FRONTEND_SHELL_WINDOW_DETAIL_TELL_FAILURE_H
#define VRDN_FRONTEND_SHELL_WINDOW_DETAIL_TELL_FAILURE_H

namespace logging {
class line;
}

// A failure that ends start-up: `line` in the error log and, once the
// standard streams are redirected to the log files, on the terminal's
// standard error too, so that whoever started the program sees why it ended.
void tell_failure(const logging::line& line);

#endif
