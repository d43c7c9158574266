#ifndef VRDN_CORO_TASK_ERROR_H
#define VRDN_CORO_TASK_ERROR_H

#include <lua.hpp>

// The report of a failed task on standard error: "Task Error: " and the
// message on one line, then the Lua traceback of the task's thread.
void task_error(const char* message, lua_State* thread);

#endif
