#ifndef VRDN_TOOLKIT_BOUNDS_H
#define VRDN_TOOLKIT_BOUNDS_H

// What the toolkit can draw: the largest widget, the farthest place of a
// widget's edge and the largest texture it makes. Sizes and places beyond
// them, given by a script or computed from anchors and containers, are
// clamped to them with a warning; the widget keeps working.

#include "layout/area.h"
#include "layout/engine.h"

#include <cstdint>
#include <string>

namespace Toolkit {

// The longest side, in texels, of a texture the toolkit makes (text drawn
// into copies sized from widgets and measured texts). The GL render system
// makes 4096 a side on every driver the engine runs on, Mesa's software
// renderer included; past a driver's own limit it fails or aborts the
// program, and a square texture of 4096 already holds 64 MiB.
constexpr std::uint32_t max_texture_size = 4096;
static_assert(Layout::max_measured_size >= max_texture_size,
              "the text engine measures text as far as a texture reaches");

// The largest width or height of a widget, in reference pixels (more than
// five reference screens).
constexpr double max_extent = 8192.0;

// The farthest an element's left or top edge may lie from the screen's, in
// pixels: far off any screen, yet a place plus any widget's size stays
// exact to a fraction of a pixel as a float.
constexpr double max_place = 1048576.0;

// A size as a fraction of the render-target height (`dimension` of `widget`,
// "width" or "height") within `max_extent` reference pixels either way
// (a negative size draws nothing): beyond, the nearest end, and NaN 0 (a
// size taken from the texture), each with a warning naming the widget.
double bounded_size(double fraction, const std::string& widget, const char* dimension);

// A pixel place of an element's edge (`edge` of `widget`, "left" or "top")
// within [-max_place, max_place]; beyond it (NaN counts as 0), the nearest
// end with a warning naming the widget.
double bounded_place(double pixels, const std::string& widget, const char* edge);

// The reference pixels of a size given as a fraction of the render-target
// height (a text box to lay text out in), truncated: 0 for a size not above
// 0 (NaN included), at most `max_extent`.
std::uint32_t reference_pixels(double fraction);

// A texture side of at most `max_texture_size` texels.
std::uint32_t texture_side(std::uint32_t texels);

// The part of a measured text that a texture can hold: its width and height
// bounded by `texture_side`. What lies outside is clipped when drawn.
Layout::area_data texture_area(const Layout::area_data& measured);

} // namespace Toolkit

#endif
