/*
 * A developer console drawn as an overlay panel that slides in and out over the scene, with a
 * history of command lines and a scrollback of printed output. Keys arrive through
 * dispatch_key_pressed: in developer mode the grave accent toggles the slide, and while shown the
 * other keys edit the current entry, copying an older one first, move through the history, or run
 * the line as a scheduler task. print splits text into scrollback lines and scrolls to the newest,
 * and update redraws the output and a separate prompt caption whose underscore marks the cursor.
 * Overlay objects are held by shared pointers whose deleters hand them back to the overlay
 * manager.
 */
#include "frontend/shell/window/console.h"

#include "coro/sched.h"
#include "interpolation/manager.h"
#include "interpolation/overlay_position_controller.h"
#include "interpolation/scalar_curves.h"

#include <OIS/OISKeyboard.h>
#include <OGRE/Overlay/OgreOverlay.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>
#include <OGRE/Overlay/OgreOverlayManager.h>
#include <OGRE/OgreRenderTarget.h>
#include <OGRE/Overlay/OgreTextAreaOverlayElement.h>

#include <iterator>
#include <stdexcept>

namespace {

// The history the console starts with: two empty lines (the edit line is the
// second), then commands a developer often needs.
const char* const initial_entries[] = {
    "",
    "",
    "utils.test.recruit(); DEV_MODE=true;",
    "DEV_MODE=true",
    "utils.test.rlist('r_agriculture_footprint')",
    "utils.test.glist('g_emissions')",
    "utils.widgets.show_bees(true)",
    "utils.table.serialise(history:r_slot_history(1, 'nam'));utils.debug('---')",
    "test_pox = utils.gizmos{r_id='nam', node='globe/nam_node1Node', material='pox_agent_death'}",
    "devastation.updateParam(\"nam_desert\",1",
    "sky.showNight(0)",
    "achieve.show_achievement_panel()",
};

// Compared with the key event's text rather than its key code.
const unsigned grave_accent = 96;
const double slide_seconds = 0.25;
const Ogre::ushort console_z_order = 648; // above the toolkit's layers 0 to 640
const char* const chunk_name = "console_task";

// Overlay objects are made and destroyed by the overlay manager.
std::shared_ptr<Ogre::Overlay> make_overlay(const std::string& name)
{
    // The deleter calls the overlay manager singleton, so that manager has to outlive the console.
    return std::shared_ptr<Ogre::Overlay>(Ogre::OverlayManager::getSingleton().create(name),
                                          [](Ogre::Overlay* overlay) {
                                              Ogre::OverlayManager::getSingleton().destroy(overlay);
                                          });
}

template <class Element>
std::shared_ptr<Element> make_element(const std::string& type, const std::string& name)
{
    // The static_cast is right only when the type string makes an element of that class, as
    // "Panel" and "TextArea" do here.
    auto* element = static_cast<Element*>(Ogre::OverlayManager::getSingleton().createOverlayElement(type, name));
    return std::shared_ptr<Element>(element, [](Element* element) {
        // False: the element is destroyed as a plain element, not as a template.
        Ogre::OverlayManager::getSingleton().destroyOverlayElement(element, false);
    });
}

std::shared_ptr<Ogre::TextAreaOverlayElement> make_text_area(const std::string& name, const std::string& caption)
{
    auto area = make_element<Ogre::TextAreaOverlayElement>("TextArea", name);
    area->setMetricsMode(Ogre::GMM_PIXELS);
    area->setPosition(0, 0);
    area->setCaption(caption);
    area->setCharHeight(16);
    area->setFontName("fonts/DejaVuSansMono");
    area->setColour(Ogre::ColourValue(1.0f, 1.0f, 1.0f, 1.0f));
    return area;
}

} // namespace

Console::Console(Coro::Sched& sched, Ogre::RenderTarget& window, Interpolation::Manager& interp)
    : overlay(make_overlay("console")),
      panel(make_element<Ogre::OverlayContainer>("Panel", "console")),
      sched(sched),
      interp(interp),
      entries(std::begin(initial_entries), std::end(initial_entries))
{
    unsigned width = 0;
    unsigned height = 0;
    unsigned depth = 0;
    // Only width and height are used; depth is filled by the call and ignored.
    window.getMetrics(width, height, depth);
    screen_height = height;

    panel->setMaterialName("ui/auto/console");
    panel->setMetricsMode(Ogre::GMM_PIXELS);
    // The panel starts at y equal to the screen height, below the visible area, until the first
    // slide moves it.
    panel->setPosition(0, static_cast<Ogre::Real>(height));
    // Full width and half the height: on a 1080-row target the panel is 540 pixels tall.
    panel->setDimensions(static_cast<Ogre::Real>(width), static_cast<Ogre::Real>(height) * 0.5f);

    text_area = make_text_area("console/text", ">");
    panel->addChild(text_area.get());
    prompt_area = make_text_area("console/prompt", "_");
    panel->addChild(prompt_area.get());

    // Shown for the console's whole life: hiding only slides the panel away.
    overlay->setZOrder(console_z_order);
    overlay->add2D(panel.get());
    overlay->show();
}

Console::~Console() = default;

bool Console::dispatch_key_pressed(const OIS::KeyEvent& event, bool developer)
{
    // The toggle, and every key while hidden, returns false: the console does not consume it.
    if (developer && event.text == grave_accent) {
        set_visible(!visible);
        return false;
    }
    if (!visible)
        return false;

    // A lambda so that it reads the current entry after KC_UP or KC_DOWN has changed
    // current_entry.
    const auto length = [this] { return static_cast<std::uint32_t>(entries[current_entry].size()); };
    switch (event.key) {
    case OIS::KC_BACK:
        copy_on_edit();
        // With "abcd" and the cursor at 3, Backspace erases 'c' at index 2 and leaves the cursor
        // at 2; at 0 it only copies the entry.
        if (cursor > 0) {
            entries[current_entry].erase(cursor - 1, 1);
            --cursor;
        }
        break;
    case OIS::KC_DELETE:
        copy_on_edit();
        if (cursor < length())
            entries[current_entry].erase(cursor, 1);
        break;
    case OIS::KC_LEFT:
        if (cursor > 0)
            --cursor;
        break;
    case OIS::KC_RIGHT:
        if (cursor < length())
            ++cursor;
        break;
    case OIS::KC_HOME:
        cursor = 0;
        break;
    case OIS::KC_END:
        cursor = length();
        break;
    case OIS::KC_UP:
        // Entry 0 is the oldest; the cursor moves to the end of the entry reached.
        if (current_entry > 0) {
            --current_entry;
            cursor = length();
        }
        break;
    case OIS::KC_DOWN:
        if (current_entry + 1 < entries.size()) {
            ++current_entry;
            cursor = length();
        }
        break;
    case OIS::KC_RETURN:
        run_line();
        break;
    default:
        // Other keys insert their character at the cursor only when it lies in the range 32 to
        // 127.
        if (event.text >= 32 && event.text <= 127) {
            copy_on_edit();
            entries[current_entry].insert(cursor, 1, static_cast<char>(event.text));
            ++cursor;
        }
        break;
    }
    // While shown, every key but the toggle is consumed, even one that does nothing.
    update();
    return true;
}

// Entries other than the last are never changed: editing one edits a copy
// appended to the history. The cursor stays where it was.
void Console::copy_on_edit()
{
    // The last entry is the edit line and is edited in place.
    if (current_entry + 1 == entries.size())
        return;
    entries.push_back(entries[current_entry]);
    current_entry = static_cast<std::uint32_t>(entries.size() - 1);
}

void Console::run_line()
{
    const std::string line = entries[current_entry];
    print(line);
    try {
        // A runtime_error from either call is printed into the console; when the line itself
        // throws, no flush is queued.
        sched.new_task(line, chunk_name);
        // What the line prints goes to the output log; this flushes it there.
        sched.new_task("io.stdout:flush()", chunk_name);
    } catch (const std::runtime_error& error) {
        print(error.what());
    }
    // The line run stays in the history, and a new empty edit line is appended and selected.
    cursor = 0;
    entries.emplace_back();
    current_entry = static_cast<std::uint32_t>(entries.size() - 1);
}

void Console::set_visible(bool show)
{
    visible = show;
    // h is the panel's height, half the screen.
    const double h = screen_height * 0.5;
    const double now = interp.now();
    // The controller moves the panel's y over slide_seconds starting now; a new one is made and
    // added on every toggle.
    auto controller = std::make_shared<Interpolation::OverlayPositionController>(panel.get(), Interpolation::y_axis,
                                                                                slide_seconds, now);
    // value(t) = a * t * t + b: from -h to 0 when showing, from 0 to -h when hiding.
    controller->interpolator = show ? std::make_shared<Interpolation::QuadIn>(h, -h)
                                    : std::make_shared<Interpolation::QuadIn>(-h, 0.0);
    slide = controller;
    interp.add(controller);
}

void Console::print(const std::string& text)
{
    std::string current;
    for (const char c : text) {
        // With text "a\n\nb" the lines are "a", "" and "b"; a run longer than LINE_LENGTH breaks
        // every LINE_LENGTH characters, and a final newline adds no empty line.
        if (c == '\n' || current.size() >= LINE_LENGTH) {
            lines.push_back(current);
            current.clear();
        }
        if (c != '\n')
            current.push_back(c);
    }
    if (!current.empty())
        lines.push_back(current);
    const auto count = static_cast<std::uint32_t>(lines.size());
    // With LINE_COUNT + 5 lines, first_line becomes 5, so the newest LINE_COUNT lines show.
    first_line = count > LINE_COUNT ? count - LINE_COUNT : 0;
}

void Console::update()
{
    const auto count = static_cast<std::uint32_t>(lines.size());
    if (first_line > count)
        first_line = count;
    std::string text;
    std::string prompt;
    auto line = std::next(lines.begin(), first_line);
    for (std::uint32_t shown = 0; shown < LINE_COUNT && line != lines.end(); ++shown, ++line) {
        text += *line + "\n";
        // One newline per shown output line keeps the prompt caption's underscore on the same row
        // as the edit line.
        prompt += "\n";
    }
    const std::string& entry = entries[current_entry];
    if (cursor > entry.size())
        cursor = static_cast<std::uint32_t>(entry.size());
    text += ">" + entry;
    // The space matches the ">" and the cursor count of spaces places the underscore under the
    // character at the cursor, which relies on the monospaced font set in make_text_area.
    prompt += " " + std::string(cursor, ' ') + "_";
    text_area->setCaption(text);
    prompt_area->setCaption(prompt);
}
