#include <cstdint>
#include <cstdio>
#include <iostream>
#include <unistd.h>

// A preprocessor line ends with its line, though it ends in a name.
#ifdef __cplusplus
#endif
FILE *stream(stderr);

// Writes spelled past a reading line by line or name by name: a call whose
// "(" is on a later line, a name in parentheses, a descriptor or a stream
// kept by direct-initialisation, and a stream after a using-directive on its
// line.
void planted_spelled(const char* outside)
{
    fprintf
        (stderr, "%s", outside);
    ::write
    (2, outside, 1);
    std::fputs // the arguments after a blank line

        (outside, stdout);
    (fprintf)(stderr, "%s", outside);
    (std::fputs)(outside, stderr);
    ((::write))(STDERR_FILENO, outside, 1);
    int out(STDOUT_FILENO);
    ::write(out, outside, 1);
    int braced{fileno(stdout)};
    write(braced, outside, 1);
    long two(2);
    ::write(two, outside, 1);
    fputs(outside, stream);
    const std::int32_t
        one(1);
    ::write(one, outside, 1);
    using namespace std; cerr << outside;
}

// The global name after a keyword, which is no scope of it.
long planted_after_keyword(const char* outside)
{
    return ::write(2, outside, 1);
}
