#ifndef VRDN_TESTS_FRONTEND_PROGRAMS_SCREEN_MEASURES_H
#define VRDN_TESTS_FRONTEND_PROGRAMS_SCREEN_MEASURES_H

#include "x_probe.h"

#include <cstddef>

// Measures of what the program's window shows, on captures of it.

// The mean of red, green and blue (0 to 255) over the square of `size`
// pixels around (x, y).
double brightness(const XProbe::image& shot, int x, int y, int size);

// The pixels of two captures of one size that differ by more than `margin`
// in red, green or blue.
std::size_t changed_pixels(const XProbe::image& before, const XProbe::image& after, int margin = 24);

#endif
