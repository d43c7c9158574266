#ifndef VRDN_FRONTEND_SHELL_WINDOW_DETAIL_TELL_FAILURE_H
#define VRDN_FRONTEND_SHELL_WINDOW_DETAIL_TELL_FAILURE_H

#include <functional>

namespace logging {
class line;
}

// A failure that ends start-up, told as one line: the program's name, then
// what `describe` writes into the line. The line goes to the error log and,
// once the standard streams are redirected to the log files, to the
// terminal's standard error too, so that whoever started the program sees why
// it ended. Every failure that ends start-up is told here, so that each line
// begins with the program's name.
void tell_failure(const std::function<void(logging::line&)>& describe);

#endif
