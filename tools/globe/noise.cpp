/*
 * Seeded 3D value noise. lattice hashes an integer corner and the seed into a number in [0, 1).
 * value_noise blends the eight corners around a point with smoothed weights. fractal_noise sums
 * octaves, each with its own seed and a doubled frequency, and divides by the total weight.
 */
#include "globe/noise.h"

#include <cmath>
#include <cstdint>

namespace globe_tool {

namespace {

// A well-mixed value in [0, 1] for a lattice point.
double lattice(std::int64_t x, std::int64_t y, std::int64_t z, unsigned seed)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    h ^= seed * 0xD6E8FEB86659FD93ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    // Keeping the top 53 bits and dividing by 2^53 gives a value in [0, 1).
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

double smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace

double value_noise(const point& p, unsigned seed)
{
    // floor, unlike truncation, sends -0.3 to cell -1 with a fraction of 0.7, so cells stay
    // continuous across 0.
    const double fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const auto x = static_cast<std::int64_t>(fx), y = static_cast<std::int64_t>(fy), z = static_cast<std::int64_t>(fz);
    const double tx = smooth(p.x - fx), ty = smooth(p.y - fy), tz = smooth(p.z - fz);
    double plane[2];
    for (int dz = 0; dz < 2; ++dz) {
        const double near = mix(lattice(x, y, z + dz, seed), lattice(x + 1, y, z + dz, seed), tx);
        const double far = mix(lattice(x, y + 1, z + dz, seed), lattice(x + 1, y + 1, z + dz, seed), tx);
        plane[dz] = mix(near, far, ty);
    }
    return mix(plane[0], plane[1], tz);
}

double fractal_noise(const point& p, unsigned seed, int octaves)
{
    double sum = 0.0, weight = 1.0, total = 0.0, frequency = 1.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Adding the octave to the seed gives each octave its own lattice.
        sum += weight * value_noise(scaled(p, frequency), seed + static_cast<unsigned>(octave));
        total += weight;
        weight *= 0.5;
        frequency *= 2.0;
    }
    // With 3 octaves the weights total 1.75, and dividing by that keeps the result in [0, 1].
    return sum / total;
}

} // namespace globe_tool
