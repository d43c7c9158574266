#include "core/logging.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

using namespace std;
using std::cerr;

// Names that only contain a stream's or a call's name, members and other
// functions of those names, descriptors that are not 1 or 2, and calls that
// do not write: none of this is found.
void through_layer_unqualified(const char* outside, int file, std::FILE* stream, int (*warn)(int))
{
    logging::write_line(cerr, "through the layer");
    logging::message(clog, "file", 1, "through_layer_unqualified") << outside;
    int cerr_count = 0, scout = 1, clogged = 2, wcout_seen = 3;
    std::fprintf(stream, "%s", outside);
    std::fwrite(outside, 1, 2, stream);
    ::write(file, outside, 1);
    ::write(file + 1, outside, 2);
    report.printf(outside);
    widget->puts(outside);
    Ogre::LogManager::write(2, outside);
    warn(1);
    error(outside);
    std::snprintf(nullptr, 0, "%s", outside);
    std::fflush(stdout);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    const bool on_terminal = ::isatty(STDERR_FILENO);
    const char* named = "/dev/stderr";
    int count = 2;
    std::fputs(outside, stream);
}

// A descriptor that reaches a function as its parameter is not followed.
void put(int descriptor, const char* outside)
{
    ::write(descriptor, outside, 1);
}

// A call after a word that begins a statement declares no name, nor does a
// function whose parameter has a standard default: neither name stands for a
// descriptor where it is called.
int duplicate(int wanted = STDERR_FILENO)
{
    if (wanted < 0)
        return dup(2);
    return -1;
}

void through_calls(const char* outside, int file)
{
    ::write(dup(file), outside, 1);
    ::write(duplicate(file), outside, 1);
}
