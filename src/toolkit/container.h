#ifndef VRDN_TOOLKIT_CONTAINER_H
#define VRDN_TOOLKIT_CONTAINER_H

#include "toolkit/widget.h"

#include <sigc++/sigc++.h>

#include <string>
#include <vector>

namespace Toolkit {

// Groups widgets so that they move, resize and hide together. The container
// knows its children only by their element names and finds them through the
// manager at every group operation, so a child that has gone is skipped; a
// child's removed signal drops its entry. It owns none of its children:
// destroying it leaves them where they are.
class Container : public Widget, public sigc::trackable {
public:
    // One listed child: its element name and the connection of its removed
    // signal to this container.
    struct child_info {
        std::string name;
        sigc::connection connection;
    };

    Container(Manager& manager, std::string name, position_t x, position_t y, double w, double h, bool hidden);
    ~Container() override;

    // Lists the widget whose element has this name. An unknown name changes
    // nothing; a widget that would list this container in itself (directly
    // or through child containers) is refused with a warning.
    void add(const std::string& element_name);
    // Drops the first entry of that name; its connection is released, not
    // disconnected. An unlisted name changes nothing.
    void remove(const std::string& element_name);

    // Moves every listed child by the container's own move.
    void set_x(double left) override;
    void set_y(double top) override;
    // Scales every listed child's width by the container's change.
    void set_vw(double w) override;
    // Scales every listed child's height and absolute top by the container's
    // change.
    void set_vh(double h) override;
    void make_hidden(bool value) override;
    std::string get_specification() override;

    // In the order of `add`; the same name may be listed more than once.
    std::vector<child_info> children;

private:
    // True when this container is `widget` or lists it, directly or through
    // child containers.
    bool holds(const Widget* widget);
    // Runs `step` on every listed child that can still be found.
    template <class Step>
    void for_each_child(Step&& step);
};

} // namespace Toolkit

#endif
