#ifndef VRDN_TOOLKIT_FLIP_STATE_H
#define VRDN_TOOLKIT_FLIP_STATE_H

namespace Toolkit {

// How a widget's material clone mirrors its texture, carried out by the
// texture scale of the clone's first texture unit.
enum flip_state {
    flip_none = 1,       // scale left as it is
    flip_horizontal = 2, // (-1, 1)
    flip_vertical = 3,   // (1, -1)
    flip_both = 4,       // (-1, -1)
};

} // namespace Toolkit

#endif
