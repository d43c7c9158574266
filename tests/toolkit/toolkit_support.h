#ifndef VRDN_TESTS_TOOLKIT_TOOLKIT_SUPPORT_H
#define VRDN_TESTS_TOOLKIT_TOOLKIT_SUPPORT_H

// One rendering engine per test process (a GoogleTest environment): the GL
// render system with a 1600x1200 window, the scene manager "sm" with a camera
// and a viewport, the overlay system, the demo interface materials and a
// resource group of fixtures that the environment writes. None of it in a
// process whose environment holds VRDN_TEST_HEADLESS (the suites that a test
// program runs without a window, tests/CMakeLists.txt).

#include "toolkit/manager.h"
#include "toolkit/materials.h"
#include "toolkit/widget.h"

#include "support/test_support.h"
#include "support/texture_pixels.h"

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <sigc++/sigc++.h>

#include <cstddef>
#include <string>
#include <vector>

namespace toolkit_test {

// How often a part occurs in a text (support/test_support.h).
using ::count_of;

// The window (1200 high) or a render texture 600 or 768 high, with a frame
// rendered into it so that the overlay system measures pixels against it.
Ogre::RenderTarget& target(unsigned height);

// A window of that height, 4/3 as wide (the first window for 1200), with a
// frame rendered into it: a render texture is drawn upside down, which
// settles a pixel whose centre lies on an edge the other way.
Ogre::RenderTarget& window(unsigned height);

// Renders one frame into the target.
void render(Ogre::RenderTarget& target);

// Every pixel of a target, row by row from the top.
std::vector<Ogre::ColourValue> pixels(Ogre::RenderTarget& target);

// The colour of one pixel of the window or of a render texture made by `target`.
Ogre::ColourValue pixel(unsigned height, unsigned x, unsigned y);

// A position on the screen root "tk/0".
inline Toolkit::position_t on_screen(double a, double ra, double ro = 0.0)
{
    return Toolkit::position_t{a, "tk/0", ra, ro};
}

// The top-left corner of a layer's panel.
inline Toolkit::position_t on_layer(unsigned z)
{
    return Toolkit::position_t{0, "tk/" + std::to_string(z), 0, 0};
}

// A widget of the base's behaviour that records the calls of its kind's hooks.
class Probe : public Toolkit::Widget {
public:
    Probe(Toolkit::Manager& manager, double w, double h, const std::string& material = "",
          Toolkit::position_t x = on_screen(0, 0), Toolkit::position_t y = on_screen(0, 0))
        : Widget(manager, "probe", std::move(x), std::move(y), w, h)
    {
        if (!material.empty())
            Toolkit::assign_material(container, material);
        calc_size(false);
    }
    ~Probe() override = default;

    void enable(bool value) override
    {
        calls.push_back(value ? "enable true" : "enable false");
        Widget::enable(value);
    }
    void lock(bool value) override
    {
        calls.push_back(value ? "lock true" : "lock false");
        Widget::lock(value);
    }

    std::vector<std::string> calls;
};

// `count` tags of a style the text engine lacks, then "x": a widget that shows
// it names the style in one short warning.
inline std::string unknown_tags(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "{nosuch}";
    return text + "x";
}

// A manager "tk" over a target, with its frame signal.
struct Screen {
    explicit Screen(unsigned height = 1200) : Screen(target(height)) {}
    explicit Screen(Ogre::RenderTarget& target) : manager(target, "tk", frame_signal, 0, 0) {}

    sigc::signal<void> frame_signal;
    Toolkit::Manager manager;
};

} // namespace toolkit_test

#endif
