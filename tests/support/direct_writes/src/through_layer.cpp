#include "core/logging.h"

#include <cstdio>
#include <iostream>

// Writes through the layer, and text that only names the streams: none of
// this is found. std::cerr << "in a comment";
void through_layer(const char* outside)
{
    logging::message(std::clog, "file", 1, "through_layer") << logging::excerpt(outside);
    logging::write_line(std::cerr, "a line");
    logging::write_line(
        std::cout, "the stream on the next line");
    VRDN_WARNING << "std::cout << in a string" << '"' << "printf(";
    /* std::cerr << "in a block comment"
       printf("still in it"); */
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%d", 1);
    std::fflush(stderr);
}
