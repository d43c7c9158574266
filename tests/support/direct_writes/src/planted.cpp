/*
 * Writes `outside` straight to the standard streams in several spellings, one a line, including an
 * aliased stream split over two lines and a wide stream.
 */
#include <cstdio>
#include <iostream>
#include <unistd.h>

void planted(const char* outside)
{
    std::cerr << outside << '\n';
    std::clog.write(outside, 1);
    std::ostream& alias = std::cout;
    alias
        << outside;
    std::wcout << L"wide";
    // Two statements share this line: the layer's call, then a direct write to std::cout.
    logging::write_line(std::cerr, "through the layer"); std::cout << outside;
    std::printf("%s\n", outside);
    std::fprintf(stderr, "%s\n", outside);
    ::write(STDERR_FILENO, outside, 1);
    puts(outside);
}
