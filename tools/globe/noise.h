#ifndef VRDN_TOOLS_GLOBE_NOISE_H
#define VRDN_TOOLS_GLOBE_NOISE_H

// Value noise in three dimensions: smooth, in [0, 1], the same for the same
// point and seed. Sampled on the sphere, it has no seam at the date line
// and no pinch at the poles.

#include "globe/sphere.h"

namespace globe_tool {

double value_noise(const point& p, unsigned seed);

// `octaves` layers of value noise, each of twice the frequency and half the
// weight of the one before, normalised to [0, 1].
double fractal_noise(const point& p, unsigned seed, int octaves);

} // namespace globe_tool

#endif
