#ifndef VRDN_CORO_TASK_ERROR_H
#define VRDN_CORO_TASK_ERROR_H

#include <lua.hpp>

#include <string_view>

// The report of a failed task on standard error: "Task Error: " and the
// message on one line, then "stack traceback:" and one line for each frame
// of the task's thread, as Lua's traceback words them. The engine reads the
// frames itself, whatever the script did to `debug`; the message (as
// logging::error_text) and the names and sources of the frames (as
// logging::excerpt) are quoted, so that each line of the report is one line
// of the log.
void task_error(std::string_view message, lua_State* thread);

#endif
