#include "os/logfiles.h"
#include "os/report.h"

#include <cstdio>
#include <fstream>
#include <sys/sendfile.h>
#include <sys/syscall.h>
#include <unistd.h>

// Written before the function that keeps it, as a member's use may come
// before the constructor that sets it.
void early(const char* outside)
{
    ::write(kept, outside, 1);
}

int kept = -1;

void keep()
{
    kept = ::dup(STDERR_FILENO);
}

// Writes to descriptors 1 and 2, named or kept in a variable, one a line.
void planted_descriptors(const char* outside, int file)
{
    ::write(1, outside, 1);
    write(2, outside, 1);
    ::write(STDOUT_FILENO, outside, 1);
    write(fileno(stderr), outside, 1);
    ::write(::fileno(stdout), outside, 1);
    dprintf(2, "%s", outside);
    vdprintf(STDOUT_FILENO, outside, nullptr);
    os::write_all(STDERR_FILENO, outside, 1);
    os::write_all(os::terminal_stderr(), outside, 1);
    const int terminal = os::terminal_stderr();
    os::write_all(terminal, outside, 1);
    int out = STDOUT_FILENO;
    ::writev(out, nullptr, 0);
    std::FILE* stream = stderr;
    std::fputs(outside, stream);
    std::FILE* opened{fdopen(2, "w")};
    fprintf(opened, "%s", outside);
    syscall(SYS_write, 2, outside, 1);
    sendfile(STDOUT_FILENO, file, nullptr, 1);
    std::FILE* tty = std::fopen("/dev/tty", "w");
    std::ofstream named("/dev/stderr");
    std::freopen(
        "/proc/self/fd/1", "w", tty);
}
