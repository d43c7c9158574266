#include "os/x11/detail/x_error_trap.h"

namespace os {
namespace {

// The first error caught since the last sync; Xlib calls its error handler
// on the thread that reads the connection, which is the main thread.
int first_error = 0;

int remember_error(Display*, XErrorEvent* event)
{
    if (first_error == 0)
        first_error = event->error_code;
    return 0;
}

} // namespace

x_error_trap::x_error_trap(Display* display)
    : display(display)
{
    XSync(display, False);
    first_error = 0;
    previous = XSetErrorHandler(remember_error);
}

x_error_trap::~x_error_trap()
{
    XSync(display, False);
    XSetErrorHandler(previous);
}

int x_error_trap::sync()
{
    XSync(display, False);
    const int error = first_error;
    first_error = 0;
    return error;
}

} // namespace os
