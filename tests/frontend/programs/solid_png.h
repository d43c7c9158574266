#ifndef VRDN_TESTS_FRONTEND_PROGRAMS_SOLID_PNG_H
#define VRDN_TESTS_FRONTEND_PROGRAMS_SOLID_PNG_H

#include <boost/filesystem/path.hpp>

// Writes a square PNG of one grey, `size` pixels a side: fast to write and
// slow to decode when large.
void write_solid_png(const boost::filesystem::path& path, unsigned size, unsigned char grey);

#endif
