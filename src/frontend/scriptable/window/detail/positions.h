#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_POSITIONS_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_POSITIONS_H

#include "toolkit/position.h"

#include <optional>
#include <string>
#include <vector>

namespace Scriptable::detail {

// A script's position array {a, anchor handle, ra, offset in reference
// pixels}, missing elements read as 0 (elements past the fourth are ignored).
struct position_array {
    explicit position_array(const std::vector<double>& elements);

    double a = 0.0;
    double anchor = 0.0;
    double ra = 0.0;
    double offset = 0.0;

    // Anchor 0 (-0 too) is the screen root.
    bool on_root() const { return anchor == 0.0; }
    // The numbers that place the element (a, ra and the offset) must be
    // finite as floats: the first that is not, in that order; none when all are.
    std::optional<double> not_finite() const;
    // The position with the anchor's element name; the offset becomes a
    // fraction of the screen height.
    Toolkit::position_t to_position(std::string anchor_name) const;
};

} // namespace Scriptable::detail

#endif
