#include <cstdio>
#include <iostream>

void allowed()
{
    std::cerr << "named in the README\n";
    std::fwrite("x", 1, 1, stderr);
}
