#ifndef VRDN_TOOLKIT_POSITION_H
#define VRDN_TOOLKIT_POSITION_H

#include <string>

namespace Toolkit {

// One anchored edge coordinate of a widget: the point `ra` of the way along
// the reference element `r` (its width for x, its height for y), moved by
// `ro` (a fraction of the render-target height), receives the point `a` of
// the way along the widget itself.
struct position_t {
    double a = 0.0;
    std::string r;
    double ra = 0.0;
    double ro = 0.0;
};

} // namespace Toolkit

#endif
