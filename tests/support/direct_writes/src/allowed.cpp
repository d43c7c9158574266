#include <cstdio>
#include <iostream>
#include <unistd.h>

void allowed()
{
    std::cerr << "named in the README\n";
    std::fwrite("x", 1, 1, stderr);
    // A descriptor in a variable passes here only because the file is named.
    const int terminal = STDERR_FILENO;
    ::write(terminal, "x", 1);
}
