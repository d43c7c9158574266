#ifndef VRDN_OS_X11_DETAIL_X_ERROR_TRAP_H
#define VRDN_OS_X11_DETAIL_X_ERROR_TRAP_H

#include <X11/Xlib.h>

namespace os {

// Catches the X errors of the requests made during its life instead of
// letting Xlib's default handler end the program. Errors of earlier requests
// still go to the handler that was installed before.
class x_error_trap {
public:
    explicit x_error_trap(Display* display);
    ~x_error_trap();
    x_error_trap(const x_error_trap&) = delete;
    x_error_trap& operator=(const x_error_trap&) = delete;

    // Waits until the server has handled every request so far; returns the
    // code of the first error among them (0 for none) and starts afresh.
    int sync();

private:
    Display* display;
    XErrorHandler previous;
};

} // namespace os

#endif
