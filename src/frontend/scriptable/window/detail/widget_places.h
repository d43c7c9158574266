#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_WIDGET_PLACES_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_DETAIL_WIDGET_PLACES_H

namespace Toolkit {
class Widget;
}

namespace Scriptable::detail {

// The left and top of the widget's element as fractions of the render
// target's width and height, from its pixels: right before the first frame
// too, when the engine's own fractions are not yet.
struct place {
    double x;
    double y;
};
place place_of(const Toolkit::Widget& widget);

} // namespace Scriptable::detail

#endif
