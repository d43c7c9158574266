#include "coro/task_error.h"

#include "core/logging.h"

#include <iostream>

namespace {

// A long stack shows its first and last frames, as Lua's traceback does: a
// stack one frame longer than those two parts is still shown whole, since
// "..." would stand for that one frame.
constexpr int first_frames = 12;
constexpr int last_frames = 10;

// One frame's line: "\tSOURCE:LINE: in function 'NAME'" and the like.
void write_frame(lua_State* thread, lua_Debug& frame)
{
    lua_getinfo(thread, "Snl", &frame);
    logging::line line;
    line << "\t" << logging::excerpt(frame.short_src) << ":";
    if (frame.currentline > 0)
        line << frame.currentline << ":";
    if (*frame.namewhat != '\0')
        line << " in function '" << logging::excerpt(frame.name ? frame.name : "?") << "'";
    else if (*frame.what == 'm')
        line << " in main chunk";
    else if (*frame.what == 'C' || *frame.what == 't')
        line << " ?";
    else
        line << " in function <" << logging::excerpt(frame.short_src) << ":" << frame.linedefined << ">";
    logging::write_line(std::cerr, line);
}

// How many frames the thread has. Finding a level costs a walk down to it,
// so a deep stack is measured by halves.
int frame_count(lua_State* thread)
{
    lua_Debug frame;
    int below = 0; // a level that exists, or 0
    int above = 1; // a level that does not, once found
    while (lua_getstack(thread, above, &frame)) {
        below = above;
        above *= 2;
    }
    if (!lua_getstack(thread, 0, &frame))
        return 0;
    while (above - below > 1) {
        const int middle = below + (above - below) / 2;
        (lua_getstack(thread, middle, &frame) ? below : above) = middle;
    }
    return above;
}

} // namespace

// Reading the frames of a thread that is not running allocates nothing and
// runs no script code.
void task_error(std::string_view message, lua_State* thread)
{
    logging::line first;
    first << "Task Error: " << logging::error_text(message);
    logging::write_line(std::cerr, first);
    logging::write_line(std::cerr, logging::line() << "stack traceback:");

    lua_Debug frame;
    const int frames = frame_count(thread);
    for (int level = 0; level < frames; ++level) {
        if (level == first_frames && frames > first_frames + 1 + last_frames) {
            logging::write_line(std::cerr, logging::line() << "\t...");
            level = frames - last_frames;
        }
        lua_getstack(thread, level, &frame);
        write_frame(thread, frame);
    }
}
