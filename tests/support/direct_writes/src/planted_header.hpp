#include <iostream>

// A header of another ending is read too.
inline void planted_header(const char* outside)
{
    std::cout << outside;
}
