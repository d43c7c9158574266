// vrdn_crash_child MODE: starts as the program does (crash handlers, streams
// redirected to the logs, the title line), then dies the way MODE says.

#include "os/crash.h"
#include "os/logfiles.h"
#include "os/title.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

// An exception whose text cannot be had: reading it ends the program again.
struct unreadable : std::exception {
    const char* what() const noexcept override { std::terminate(); }
};

int* volatile null_pointer = nullptr;
volatile bool deeper = true;

// Recurses until the stack is gone; the array keeps each frame large and alive.
int overflow(int depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return deeper ? overflow(depth + 1) + frame[0] : 0;
}

#if defined(__x86_64__)
// Points the stack and frame pointers at unmapped memory and then uses the
// stack: the stack walk of the report runs into memory it cannot read.
void lose_the_stack()
{
    asm volatile("movq $16, %%rsp\n\tmovq $16, %%rbp\n\tmovq (%%rsp), %%rax" ::: "rax", "memory");
}
#endif

} // namespace

int main(int argc, char** argv)
{
    os::install_UB_handler();
    os::install_terminate_handler();
    os::redirect_streams();
    std::fprintf(stderr, "%s\n", os::title);

    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "throw") == 0)
        throw std::runtime_error("boom");
    if (std::strcmp(mode, "throw-long") == 0)
        throw std::runtime_error(std::string(100000, 'A') + "\nFORGED");
    if (std::strcmp(mode, "throw-int") == 0)
        throw 42;
    if (std::strcmp(mode, "terminate") == 0)
        std::terminate();
    if (std::strcmp(mode, "recursive") == 0)
        throw unreadable();
    if (std::strcmp(mode, "segv") == 0)
        *null_pointer = 1;
    if (std::strcmp(mode, "overflow") == 0)
        return overflow(0);
#if defined(__x86_64__)
    if (std::strcmp(mode, "lost-stack") == 0)
        lose_the_stack();
#endif
    return 0;
}
