#ifndef VRDN_OS_CRASH_H
#define VRDN_OS_CRASH_H

#include <exception>

namespace os {

// Reports the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL): the report
// goes to standard error and to the terminal, then the signal takes its
// default action. The handler runs on an alternate stack, so that a stack
// overflow is reported too.
void install_UB_handler();

// Makes `handle_exception` the terminate handler; returns the previous one.
std::terminate_handler install_terminate_handler();

// The terminate handler: reports the exception in flight with a stack trace
// on standard error and on the terminal, then aborts.
[[noreturn]] void handle_exception();

} // namespace os

#endif
