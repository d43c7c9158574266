/*
 * Carries out the container's group operations: each setter and make_hidden first applies the
 * change to every listed child still found through the manager, then to the container through
 * Widget. Children are listed by name in add, which ties each child's removed signal to remove, so
 * an entry goes with its widget. holds walks child containers recursively, so add can refuse
 * cycles.
 */
#include "toolkit/container.h"

#include "core/logging.h"
#include "toolkit/manager.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <algorithm>

namespace Toolkit {

Container::Container(Manager& manager, std::string name, position_t x, position_t y, double w, double h,
                     bool hidden)
    : Widget(manager, name, std::move(x), std::move(y), w, h)
{
    type = "container";
    calc_size(false);
    // No child is listed yet, so this hides or shows the container alone.
    make_hidden(hidden);
}

// The entries go with their connections still made; destroying the trackable
// part then cuts every slot bound to this container, so a child destroyed
// later calls nothing here.
Container::~Container() = default;

void Container::add(const std::string& element_name)
{
    Widget* widget = manager.get_widget(element_name);
    if (!widget)
        return;
    auto* group = dynamic_cast<Container*>(widget);
    // Adding the container itself is refused too, since holds answers true for itself; otherwise
    // holds and every group operation would recurse for ever.
    if (group && group->holds(this)) {
        VRDN_WARNING << "refused to list container " << element_name << " inside itself";
        return;
    }
    // The bound name makes the child's removed signal drop its own entry; a name listed twice gets
    // two connections, each dropping one entry.
    sigc::connection connection =
        widget->removed.connect(sigc::bind(sigc::mem_fun(*this, &Container::remove), element_name));
    children.push_back({element_name, connection});
}

void Container::remove(const std::string& element_name)
{
    const auto entry = std::find_if(children.begin(), children.end(),
                                    [&element_name](const child_info& child) { return child.name == element_name; });
    if (entry != children.end())
        children.erase(entry);
}

template <class Step>
void Container::for_each_child(Step&& step)
{
    for (std::size_t at = 0; at < children.size(); ++at)
        if (Widget* child = manager.get_widget(children[at].name))
            step(*child);
}

bool Container::holds(const Widget* widget)
{
    if (widget == this)
        return true;
    bool found = false;
    for_each_child([&found, widget](Widget& child) {
        auto* group = dynamic_cast<Container*>(&child);
        // Once found, the answer stays true, though the remaining children are still visited.
        found = found || &child == widget || (group && group->holds(widget));
    });
    return found;
}

void Container::set_x(double left)
{
    // The offset is read before Widget::set_x moves the container: from left 100 to 150, a child
    // at 120 goes to 170.
    const double by = left - double(container->getLeft());
    for_each_child([by](Widget& child) { child.set_x(double(child.container->getLeft()) + by); });
    Widget::set_x(left);
}

void Container::set_y(double top)
{
    const double by = top - double(container->getTop());
    for_each_child([by](Widget& child) { child.set_y(double(child.container->getTop()) + by); });
    Widget::set_y(top);
}

void Container::set_vw(double w)
{
    // A container without a width has no ratio to pass on.
    if (vw != 0.0) {
        // From width 200 to 300 the ratio is 1.5, so a child 40 wide becomes 60.
        const double ratio = w / vw;
        for_each_child([ratio](Widget& child) {
            child.set_vw(ratio * child.vw);
            child.calc_size(false);
        });
    }
    Widget::set_vw(w);
}

void Container::set_vh(double h)
{
    if (vh != 0.0) {
        const double ratio = h / vh;
        for_each_child([ratio](Widget& child) {
            child.set_vh(ratio * child.vh);
            child.set_y(ratio * double(child.container->getTop()));
            child.calc_size(false);
        });
    }
    Widget::set_vh(h);
}

void Container::make_hidden(bool value)
{
    for_each_child([value](Widget& child) { child.make_hidden(value); });
    Widget::make_hidden(value);
}

std::string Container::get_specification()
{
    return "dulo.create_widget{type='container'\n" + Widget::get_specification() + "'}\n";
}

} // namespace Toolkit
