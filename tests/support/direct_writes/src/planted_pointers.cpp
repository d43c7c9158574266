#include "os/report.h"

#include <cstdio>
#include <functional>
#include <sys/syscall.h>
#include <unistd.h>

// Write functions named without a call: each stands for itself through a
// pointer or a reference that a later call writes through, whatever that
// call is given, one a line.
#define WRITE_THROUGH write

using writer = ssize_t (*)(int, const void*, size_t);

writer chosen(int which)
{
    if (which == 0)
        return write;
    if (which == 1)
        return ::pwrite;
    return which ? nullptr : pwrite;
}

void planted_pointers(const char* outside, void (*call)(writer))
{
    auto w = ::write;
    w(2, outside, 1);
    writer unqualified = write;
    auto* by_address = &fprintf;
    auto& by_reference = std::fputs;
    std::function<ssize_t(int, const void*, size_t)> held = ::write;
    call(::write);
    call(writev);
    auto braced{::dprintf};
    auto all = &os::write_all;
    decltype(&::write) declared = nullptr;
    auto bound = std::bind(::write, 2, outside, 1);
    auto through_syscall = syscall;
    const writer table[] = {vdprintf};
    const writer both[] = {table[0], pwritev};
    auto ternary = outside ? fputc : nullptr;
    run<write>(2, outside, 1);
    (*::write)(2, outside, 1);
    auto cast = static_cast<int (*)(const char*, std::FILE*)>(fputs);
    (&::write)(2, outside, 1);
}
