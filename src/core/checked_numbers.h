#ifndef VRDN_CORE_CHECKED_NUMBERS_H
#define VRDN_CORE_CHECKED_NUMBERS_H

// The one check of every number that a script or a file hands to the scene
// library. The library as Debian builds it keeps its assertions on: a NaN or
// infinite position, scale, orientation, frustum value or shader constant, or
// a field of view outside [0, 180) degrees, ends the whole process at once or
// at the next frame, and nothing can catch that. Such a number is refused
// before the library sees it, with a text naming what it was meant for (the
// subject: the function and the argument, "director.set_fovy: field of view")
// and the number as Lua writes it (NaN as "nan").

#include <string>

namespace checked {

// True when the number, made a float, is finite. Doubles from the largest
// float up to half an ulp above it still round to it; from there on they
// become infinite.
constexpr bool finite_float(double value)
{
    return value < 0x1.ffffffp127 && value > -0x1.ffffffp127;
}

// True for a vertical field of view, in degrees, that the library takes:
// from 0 to below 180 once made a float (0 draws nothing but is allowed).
bool field_of_view(double degrees);

// "<subject> is not a finite number: <value>".
std::string not_finite(const std::string& subject, double value);
// "<subject> is outside [0, 180): <value>".
std::string not_a_field_of_view(const std::string& subject, double value);
// "<subject> is negative: <value>".
std::string negative(const std::string& subject, double value);

// The settings from which the library derives a perspective camera's view
// frustum, as it holds them (single precision).
struct lens {
    float fovy_radians;
    float aspect;
    float near_distance;
    // 0 for a frustum without a far plane.
    float far_distance;
    float focal_length;
    float offset_x;
    float offset_y;
};

// The box that the library bounds a perspective camera's frustum with, in
// the camera's own space, derived from its settings in the library's own
// steps and precision: from the edges of the near plane and of the far
// plane across, and from the far plane (100000 units out without one) to
// the camera along -z. Settings beyond range give coordinates that are
// infinite or NaN.
struct frustum_box {
    float min[3];
    float max[3];
};
frustum_box box_of(const lens& settings);

// True when every coordinate of the camera's box is finite with room to
// spare. Each setting passes its own check, yet together they can overflow:
// a focal length of 1e-38 with an offset of 1.
bool frustum_in_range(const lens& settings);
// "<subject> overflows the view frustum: <value>".
std::string overflows_frustum(const std::string& subject, double value);
// "<subject> overflows the world's bounds: <value>".
std::string overflows_world(const std::string& subject, double value);

// A time in seconds from a script or a file (a timer's period, a delay, a
// duration): any number but NaN, which no clock reading ever reaches or
// passes, so that whatever waits on it would wait for good without saying
// so. A negative time and an infinite one keep the meaning each reader gives
// them (at once; for ever, or refused where a time must end). Returns the
// value; throws std::runtime_error "<subject> is not a number: nan" for NaN.
double seconds(double value, const char* subject);
// "<subject> is not a number: nan".
std::string not_seconds(const std::string& subject);

// Throws std::runtime_error with `not_finite`.
[[noreturn]] void refuse_not_finite(const char* subject, double value);

// The value itself when it is finite as a float; otherwise throws
// std::runtime_error with `not_finite`. Checked on every step of every
// animation, so the check itself stays inline.
inline double finite(double value, const char* subject)
{
    if (!finite_float(value))
        refuse_not_finite(subject, value);
    return value;
}

} // namespace checked

#endif
