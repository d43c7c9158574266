#ifndef VRDN_FRONTEND_PROGRAMS_SCRIPT_ROWS_H
#define VRDN_FRONTEND_PROGRAMS_SCRIPT_ROWS_H

#include <sigc++/sigc++.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace achievements {
class Manager;
}
namespace Coro {
class Sched;
class WaitOnCall;
} // namespace Coro
namespace Interpolation {
class Manager;
}
namespace Keyboard {
class Handler;
}
namespace Movable {
class Manager;
}
namespace Ogre {
class Root;
}
namespace Toolkit {
class Manager;
}
class Satellite;
namespace sky {
class Sky;
}

// What the scripts are given: every Lua module and system call is one row of
// one table (script_rows.def beside this header), in the order of start-up,
// with the engine objects it needs and its opener (or, for a call that an
// engine object registers itself, that object). A program opens each row as
// soon as the objects it needs exist.

// The engine objects a row can need, one bit each; a row needs the union.
enum script_need : unsigned {
    needs_nothing = 0,
    needs_waits = 1u << 0,        // the waitables' call
    needs_frame_signal = 1u << 1, // the frame signal
    needs_achievements = 1u << 2, // the achievements store
    needs_root = 1u << 3,         // the rendering root
    needs_toolkit = 1u << 4,      // the toolkit manager
    needs_keyboard = 1u << 5,     // the keyboard handler
    needs_animations = 1u << 6,   // the animation manager
    needs_satellite = 1u << 7,    // the orbit camera
    needs_markers = 1u << 8,      // the globe-marker manager
    needs_tags = 1u << 9,         // the tag map of the globe scene
    needs_sky = 1u << 10,         // the sky of the scene manager "sm"
};

// The engine objects of a program, those it does not have (yet) null.
struct script_objects {
    std::shared_ptr<Coro::WaitOnCall> waits;
    sigc::signal<void>* frame_signal = nullptr;
    achievements::Manager* achievements = nullptr;
    Ogre::Root* root = nullptr;
    Toolkit::Manager* toolkit = nullptr;
    Keyboard::Handler* keyboard = nullptr;
    Interpolation::Manager* animations = nullptr;
    Satellite* satellite = nullptr;
    Movable::Manager* markers = nullptr;
    const std::multimap<std::string, std::string>* tags = nullptr;
    sky::Sky* sky = nullptr;

    // The needs that these objects meet.
    unsigned available() const;
};

// One module or system call: its name as scripts see it, what it needs, and
// the opener that registers it on the scheduler over those objects.
struct script_row {
    const char* name;
    unsigned needs;
    void (*open)(Coro::Sched& sched, const script_objects& objects);
};

// The rows of a program, in table order.
struct script_table {
    const script_row* first;
    std::size_t count;

    const script_row* begin() const { return first; }
    const script_row* end() const { return first + count; }
};

// Opens the rows of a table as the objects they need come to exist.
class script_assembly {
public:
    explicit script_assembly(script_table rows);

    // Opens, in table order, every row not open yet whose needs `objects`
    // meets. An opener's exception leaves here, its row not open.
    void open_ready(Coro::Sched& sched, const script_objects& objects);

private:
    script_table rows;
    std::vector<bool> opened;
};

#endif
