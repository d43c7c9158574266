/*
 * Calls each C printing function once a line, including the va_list, wide, unlocked and builtin
 * forms, plus two library printers.
 */
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <signal.h>

// The C library's calls that write to standard output or standard error, one
// a line.
void planted_c_library(const char* outside, std::va_list list)
{
    printf("%s", outside);
    ::printf("%s", outside);
    std::vprintf(outside, list);
    std::wprintf(L"%s", outside);
    vwprintf(L"%s", list);
    std::puts(outside);
    putchar('x');
    std::putwchar(L'x');
    putchar_unlocked('x');
    std::perror(outside);
    psignal(SIGINT, outside);
    __builtin_printf("%s", outside);
    std::fprintf(stderr, "%s", outside);
    vfprintf(stdout, outside, list);
    std::fputs(outside, stderr);
    ::fputc('x', stdout);
    putc('x', stderr);
    std::fwrite(outside, 1, 1, stdout);
    fwprintf(stderr, L"%s", outside);
    std::fputws(L"wide", stderr);
    fputwc(L'x', stdout);
    putwc(L'x', stderr);
    fputs_unlocked(outside, stdout);
    fwrite_unlocked(outside, 1, 1, stderr);
    // The call's arguments continue on the next line.
    std::fprintf(
        stderr, "%s", outside);
    // printf is only taken by address here, not called.
    auto* pointer = &printf;
    fmt::printf("%s", outside);
    std::println("{}", outside);
}
