/*
 * Base behaviour for every widget kind. The constructor makes one overlay element, named from the
 * manager, the widget and a unique handle, and binds the widget to it. calc_pos turns the stored
 * anchored positions into a pixel place beside reference elements. calc_size turns vw and vh,
 * fractions of the render-target height, into a pixel size. make_hidden and block gate the kind's
 * own signal connections, while the other setters and getters only store a value or do nothing.
 */
#include "toolkit/widget.h"

#include "core/logging.h"
#include "toolkit/bounds.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTechnique.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Toolkit {

namespace {

// A pixel length of a bounded size (bounds.h): a negative one is 0.
double pixel_length(double length)
{
    return std::max(length, 0.0);
}

} // namespace

// Pre-incremented, so the first handle is 1; the handle keeps two widgets of one name from sharing
// an element name.
std::uint64_t Widget::next_handle = 0;

Widget::Widget(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h)
    : manager(manager), handle(++next_handle), x(std::move(x)), y(std::move(y)), vw(w), vh(h)
{
    // Manager "ui", widget "ok" and handle 7 give "ui/ok_7".
    const std::string element_name = manager.name + "/" + name + "_" + std::to_string(handle);
    container = static_cast<Ogre::OverlayContainer*>(
        Ogre::OverlayManager::getSingleton().createOverlayElement("BorderPanel", element_name, false));
    // Code holding the element can read this pointer back to reach the widget.
    container->getUserObjectBindings().setUserAny(Ogre::Any(this));
}

Widget::~Widget()
{
    // Clearing it keeps the manager from holding a destroyed widget as its current one.
    if (manager.current_widget == this)
        manager.current_widget = nullptr;
    manager.remove(this);
}

void Widget::set_x(double left)
{
    container->setLeft(Ogre::Real(bounded_place(left, container->getName(), "left")));
}

void Widget::set_y(double top)
{
    container->setTop(Ogre::Real(bounded_place(top, container->getName(), "top")));
}

void Widget::set_xpos(position_t position)
{
    // Only stores the position; the element moves at the next calc_pos.
    x = std::move(position);
}

void Widget::set_ypos(position_t position)
{
    y = std::move(position);
}

void Widget::set_vw(double w)
{
    vw = w;
}

void Widget::set_vh(double h)
{
    vh = h;
}

void Widget::enable(bool value)
{
    enabled = value;
}

void Widget::lock(bool value)
{
    locked = value;
}

// These defaults do nothing or return an empty string; kinds with a material, icon, glow or text
// override them.
void Widget::set_material_name(std::string) {}

std::string Widget::get_material_name()
{
    return "";
}

void Widget::set_icon_name(std::string) {}

std::string Widget::get_icon_name()
{
    return "";
}

void Widget::set_glow_name(std::string) {}

std::string Widget::get_glow_name()
{
    return "";
}

void Widget::enable_text(bool) {}

void Widget::resize(unsigned width, unsigned height, Ogre::OverlayContainer* target)
{
    // Each descendant, however deep, gets the same width and height as given, not a size scaled to
    // its parent.
    for (const auto& child : target->getChildren()) {
        Ogre::OverlayElement* element = child.second;
        element->setDimensions(Ogre::Real(width), Ogre::Real(height));
        if (element->isContainer())
            resize(width, height, static_cast<Ogre::OverlayContainer*>(element));
    }
}

void Widget::make_hidden(bool value)
{
    hidden = value;
    if (value) {
        container->hide();
        blocked = true;
        block_handlers(true);
        return;
    }
    // Showing clears blocked even if block(true) was set before hiding. It then re-applies the
    // locked and enabled state through the virtual lock and enable.
    container->show();
    blocked = false;
    block_handlers(false);
    lock(locked);
    enable(enabled);
}

void Widget::calc_pos(bool unscaled)
{
    unsigned width = 0, height = 0, depth = 0;
    manager.get_render_target_metrics(width, height, depth);
    const double screen_height = height;
    // With unscaled, ro times scale times height equals ro times magic_height, so the offset is in
    // reference pixels at any render-target height.
    const double scale = unscaled ? Manager::magic_height / screen_height : 1.0;
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    // The elements named by x.r and y.r are looked up on every call and must exist.
    const Ogre::OverlayElement* x_reference = overlays.getOverlayElement(x.r);
    const Ogre::OverlayElement* y_reference = overlays.getOverlayElement(y.r);
    // The reference width is truncated, and a moves the element back by that fraction of its own
    // width. For example, reference left 100, width 400, ra 0.5, pixel_width 80, a 0.5 and ro 0.1
    // at height 600, scaled, gives 100 + 200 − 40 + 60 = 320.
    const double left = x_reference->getLeft() + static_cast<unsigned>(x_reference->getWidth()) * x.ra -
                        pixel_width * x.a + x.ro * scale * screen_height;
    const double top = y_reference->getTop() + static_cast<unsigned>(y_reference->getHeight()) * y.ra -
                       pixel_height * y.a + y.ro * scale * screen_height;
    const std::string& name = container->getName();
    container->setMetricsMode(Ogre::GMM_PIXELS);
    container->setPosition(Ogre::Real(bounded_place(left, name, "left")),
                           Ogre::Real(bounded_place(top, name, "top")));
}

void Widget::calc_size(bool recompute)
{
    unsigned width = 0, height = 0, depth = 0;
    manager.get_render_target_metrics(width, height, depth);
    const double screen_height = height;
    if (recompute) {
        // With recompute, 300 pixels at height 600 gives vw 0.5.
        vw = pixel_width / screen_height;
        vh = pixel_height / screen_height;
    } else if (vw == 0.0 || vh == 0.0) {
        // If either pixel size is set, the pixel sizes fill the zero fractions, so a zero pixel
        // size still leaves its fraction at zero.
        if (pixel_width != 0 || pixel_height != 0) {
            if (vw == 0.0)
                vw = pixel_width / screen_height;
            if (vh == 0.0)
                vh = pixel_height / screen_height;
        } else if (const Ogre::TexturePtr texture = get_texture(container->getMaterialName())) {
            if (vw == 0.0)
                vw = texture->getWidth() / screen_height;
            if (vh == 0.0)
                vh = texture->getHeight() / screen_height;
        } else {
            VRDN_WARNING << "no texture to size " << container->getName() << " by in material '"
                         << container->getMaterialName() << "'";
        }
    }
    vw = bounded_size(vw, container->getName(), "width");
    vh = bounded_size(vh, container->getName(), "height");
    // Truncation: vw 0.1667 at height 600 is 100.02 pixels, stored as 100.
    const double pixel_w = pixel_length(vw * screen_height);
    const double pixel_h = pixel_length(vh * screen_height);
    container->setMetricsMode(Ogre::GMM_PIXELS);
    container->setDimensions(Ogre::Real(pixel_w), Ogre::Real(pixel_h));
    const auto new_width = static_cast<std::uint32_t>(pixel_w);
    const auto new_height = static_cast<std::uint32_t>(pixel_h);
    // Children are resized to the new size before pixel_width and pixel_height change.
    if (resize_children)
        resize(new_width, new_height, container);
    pixel_width = new_width;
    pixel_height = new_height;
}

bool Widget::has_tooltip() const
{
    return !tooltip_text.empty();
}

void Widget::block(bool value)
{
    blocked = value;
    block_handlers(value);
}

void Widget::block_handlers(bool value)
{
    // Only these five connections are blocked or unblocked; removed is never blocked here.
    for (sigc::connection* connection :
         {&pressed_connection, &released_connection, &entered_connection, &left_connection, &key_connection})
        connection->block(value);
}

void Widget::set_transparency(Ogre::OverlayContainer* target, double value)
{
    if (const Ogre::MaterialPtr& material = target->getMaterial()) {
        for (Ogre::Technique* technique : material->getTechniques()) {
            if (technique->getNumPasses() == 0)
                continue;
            // Only the first pass of each technique changes: every texture unit multiplies its
            // texture alpha by 1 − value, so 0.25 leaves 0.75 of it.
            for (Ogre::TextureUnitState* unit : technique->getPass(0)->getTextureUnitStates())
                unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_MANUAL, Ogre::LBS_TEXTURE,
                                        Ogre::Real(1.0 - value));
        }
    }
    // Only container children are visited; other elements keep their materials.
    for (const auto& child : target->getChildren())
        if (child.second->isContainer())
            set_transparency(static_cast<Ogre::OverlayContainer*>(child.second), value);
}

std::string Widget::get_specification()
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    const Ogre::OverlayElement* x_reference = overlays.getOverlayElement(x.r);
    const Ogre::OverlayElement* y_reference = overlays.getOverlayElement(y.r);
    // Recomputes the anchored point's offset from its reference as a fraction of the reference's
    // truncated width, printed beside the stored ro; the example above gives (320 + 40 − 300) /
    // 400 = 0.15.
    const double x_offset = (container->getLeft() + container->getWidth() * x.a -
                             (std::trunc(x_reference->getLeft()) + x_reference->getWidth() * x.ra)) /
                            static_cast<unsigned>(x_reference->getWidth());
    const double y_offset = (container->getTop() + container->getHeight() * y.a -
                             (std::trunc(y_reference->getTop()) + y_reference->getHeight() * y.ra)) /
                            static_cast<unsigned>(y_reference->getHeight());
    std::ostringstream text;
    text << "name='" << container->getName() << "'";
    text << "\nx={a:" << x.a << ", r:" << x.r << ", ra:" << x.ra << ", ro:" << x.ro
         << " vs. new xoffset:" << x_offset << "}";
    text << "\ny={a:" << y.a << ", r:" << y.r << ", ra:" << y.ra << ", ro:" << y.ro
         << " vs. new yoffset:" << y_offset << "}";
    // The text ends with a newline so kinds can append their own fields.
    text << "\nw=" << vw << "\nh=" << vh << "\n";
    return text.str();
}

} // namespace Toolkit
