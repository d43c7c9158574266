/*
 * Builds the globe's equirectangular maps and a star field. For each pixel centre, make_globe_maps
 * asks survey for one ground record and ground_colour for its colour, then packs them as bytes
 * into four images. survey starts from an elevation made of closeness to the region directions
 * plus fractal noise, and derives land, ice, desert, danger, temperature, people, lights and
 * clouds from it and from more noise. make_stars scatters stars with a fixed-seed generator, so
 * every run gives the same sky.
 */
#include "globe/globe_maps.h"

#include "globe/noise.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace globe_tool {

namespace {

double smoothstep(double edge0, double edge1, double x)
{
    // Clamped Hermite ramp: with edges 0 and 1, x = 0.25 gives 0.25² × 2.5 = 0.156, x = 0.5 gives
    // 0.5, and anything past an edge gives exactly 0 or 1.
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

struct colour {
    double r, g, b;
};

colour mix(const colour& a, const colour& b, double t)
{
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

// Near 1 at a region's centre, falling to 0 about 35 degrees away.
double closeness(const point& p, const std::vector<point>& regions)
{
    double nearest = 0.0;
    for (const point& region : regions) {
        // The dot product is clamped because rounding can push it just past ±1, where acos has no
        // value.
        const double angle = std::acos(std::clamp(dot(p, region), -1.0, 1.0));
        // A Gaussian of the angle, width 0.32 rad: at 35° (0.611 rad) it gives exp(-3.64) ≈ 0.026.
        // The largest over all regions is kept, so an empty list gives 0.
        nearest = std::max(nearest, std::exp(-(angle * angle) / (0.32 * 0.32)));
    }
    return nearest;
}

// Everything the maps say about one point of the globe.
struct ground {
    double elevation; // above 0: land
    double land;
    double ice;
    double desert;
    double danger;
    double temperature;
    double population;
    double lights;
    double clouds;
};

ground survey(double lat, double lon, const std::vector<point>& regions)
{
    const point p = direction(lat, lon);
    const double near = closeness(p, regions);
    const double relief = fractal_noise(scaled(p, 3.0), 11, 6);
    ground g{};
    // Near a region's centre with middling relief (0.5) the elevation is 0.95 - 0.45 = 0.5, which
    // is land. Far from every region it is -0.45, which is sea, unless the relief passes about
    // 0.705.
    g.elevation = 0.95 * near + 2.2 * (relief - 0.5) - 0.45;
    // Land rises from 0 to 1 within ±0.004 of elevation 0, which gives a sharp but smoothed
    // coastline.
    g.land = smoothstep(-0.004, 0.004, g.elevation);

    // The latitude is jittered by up to ±7°, so the ice edge, ramping from 60° to 66°, is ragged.
    const double polar = std::abs(lat) + 14.0 * (fractal_noise(scaled(p, 5.0), 23, 4) - 0.5);
    g.ice = smoothstep(60.0, 66.0, polar);
    // Deserts in the dry belts about 24 degrees from the equator, with
    // ragged edges.
    const double dryness = fractal_noise(scaled(p, 4.0), 37, 4);
    const double belt_lat = std::abs(lat) + 30.0 * (fractal_noise(scaled(p, 2.5), 41, 3) - 0.5);
    const double dry_belt = 1.0 - smoothstep(3.0, 14.0, std::abs(belt_lat - 24.0));
    // Inside the belt (dry_belt 1), dryness 0.5 gives 0.8 and full desert. Outside it the input is
    // at most 0.6, so desert stays at or below about 0.16.
    g.desert = g.land * (1.0 - g.ice) * smoothstep(0.58, 0.66, 0.6 * dryness + 0.5 * dry_belt);
    // Danger is full on land up to elevation 0.02 and gone by 0.07.
    g.danger = g.land * (1.0 - smoothstep(0.02, 0.07, g.elevation));
    // This is 1.05 at the equator and 0.05 at 80°, shifted by up to ±0.25 by dryness and lowered
    // on high land, then clamped to [0, 1].
    g.temperature = std::clamp(1.05 - std::abs(lat) / 80.0 + 0.5 * (dryness - 0.5) - 0.1 * g.land * g.elevation,
                               0.0, 1.0);

    const double towns = fractal_noise(scaled(p, 14.0), 53, 4);
    // Population starts only where closeness passes 0.25, about 22° from a region.
    g.population = g.land * (1.0 - g.ice) * (1.0 - 0.7 * g.desert) * smoothstep(0.25, 0.9, near) *
                   smoothstep(0.35, 0.65, towns);
    // Lights are a part of the population picked by fine noise, so they never exceed it.
    g.lights = g.population * smoothstep(0.5, 0.7, fractal_noise(scaled(p, 40.0), 71, 3));

    const double swirl = fractal_noise(scaled(p, 2.0), 89, 3);
    // Stretching y by 1.8 and shifting x and z by a slow swirl draws the clouds out into bands.
    const point warped = scaled({p.x + 0.6 * swirl, p.y * 1.8, p.z - 0.6 * swirl}, 4.0);
    // This adds up to 0.15 within 3° of the equator and nothing beyond 12°.
    const double tropics = 0.15 * (1.0 - smoothstep(3.0, 12.0, std::abs(lat)));
    g.clouds = smoothstep(0.5, 0.72, fractal_noise(warped, 97, 6) + tropics);
    return g;
}

colour ground_colour(const ground& g, double lat)
{
    const colour deep{0.02, 0.08, 0.24};
    const colour shallow{0.06, 0.28, 0.48};
    const colour lowland{0.16, 0.42, 0.14};
    const colour upland{0.42, 0.36, 0.22};
    const colour tundra{0.45, 0.47, 0.38};
    const colour sea = mix(deep, shallow, smoothstep(-0.35, 0.0, g.elevation));
    colour land = mix(lowland, upland, smoothstep(0.05, 0.5, g.elevation));
    land = mix(land, tundra, smoothstep(50.0, 65.0, std::abs(lat)));
    // Blending by g.land rather than by the sign of the elevation keeps the coast from stepping.
    return mix(sea, land, g.land);
}

} // namespace

globe_maps make_globe_maps(const std::vector<point>& regions, unsigned width)
{
    // A width of 1024 gives 512 rows, each covering 180 / 512 degrees of latitude.
    const unsigned height = width / 2;
    globe_maps maps{image(width, height, 4), image(width, height, 4), image(width, height, 2),
                    image(width, height, 1)};
    for (unsigned y = 0; y < height; ++y) {
        // The +0.5 samples each pixel's centre: row 0 of 512 lies at about 89.82°, not at the
        // pole.
        const double lat = latitude_at((y + 0.5) / height);
        for (unsigned x = 0; x < width; ++x) {
            const ground g = survey(lat, longitude_at((x + 0.5) / width), regions);
            const colour c = ground_colour(g, lat);
            std::uint8_t* surface = maps.surface.at(x, y);
            surface[0] = byte(c.r);
            surface[1] = byte(c.g);
            surface[2] = byte(c.b);
            surface[3] = byte(g.land);
            std::uint8_t* masks = maps.masks.at(x, y);
            masks[0] = byte(g.ice);
            masks[1] = byte(g.desert);
            masks[2] = byte(g.danger);
            masks[3] = byte(g.temperature);
            std::uint8_t* people = maps.people.at(x, y);
            people[0] = byte(g.population);
            people[1] = byte(g.lights);
            maps.clouds.at(x, y)[0] = byte(g.clouds);
        }
    }
    return maps;
}

image make_stars(unsigned size)
{
    image sky(size, size, 3);
    // The fixed seed makes the sky the same on every run.
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<unsigned> place(0, size - 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // A size of 512 gives 262144 / 300 = 873 stars. Two stars on one pixel leave the later one.
    for (unsigned star = 0; star < size * size / 300; ++star) {
        const unsigned x = place(random);
        const unsigned y = place(random);
        // Cubing the uniform value keeps most stars near the 0.25 floor, with few near 1.
        const double brightness = 0.25 + 0.75 * std::pow(unit(random), 3.0);
        // Warmth of ±0.5 moves red and blue in opposite directions by up to 10%.
        const double warmth = unit(random) - 0.5;
        std::uint8_t* pixel = sky.at(x, y);
        pixel[0] = byte(brightness * (1.0 + 0.2 * warmth));
        pixel[1] = byte(brightness);
        pixel[2] = byte(brightness * (1.0 - 0.2 * warmth));
    }
    return sky;
}

} // namespace globe_tool
