#ifndef VRDN_TOOLS_GLOBE_GLOBE_MAPS_H
#define VRDN_TOOLS_GLOBE_GLOBE_MAPS_H

// The globe's maps, equirectangular (see sphere.h), from noise and the
// directions of the regions: land lies around every region and here and
// there elsewhere.

#include "globe/png_file.h"
#include "globe/sphere.h"

#include <vector>

namespace globe_tool {

struct globe_maps {
    image surface; // RGB: the colour of land and sea; A: land
    image masks;   // R: ice; G: desert; B: danger (low coasts); A: the climate's temperature, cold to hot
    image people;  // grey: population; alpha: city lights
    image clouds;  // grey: cloud cover
};

// Maps of `width` x `width / 2` pixels.
globe_maps make_globe_maps(const std::vector<point>& regions, unsigned width);

// A square of sky: black, with stars.
image make_stars(unsigned size);

} // namespace globe_tool

#endif
