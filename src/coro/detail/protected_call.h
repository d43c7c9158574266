#ifndef VRDN_CORO_DETAIL_PROTECTED_CALL_H
#define VRDN_CORO_DETAIL_PROTECTED_CALL_H

#include <lua.hpp>

#include <functional>
#include <string>

namespace Coro {

// A Lua API call that allocates can run the collector, and with it a
// script's finaliser (a `__gc` metamethod), on the thread the call is made
// on. A Lua error the finaliser raises ends the process unless a protected
// call or a resume is under way on that thread. So the engine's Lua work on
// a thread that is not running (the results pushed onto a parked task, a
// task started from outside any task) runs
// through `run_protected`, and the texts it reads from Lua values are made
// without allocating in Lua.

// Installs what `run_protected` needs into the state's private registry;
// called by the scheduler before any script runs.
void install_protected_calls(lua_State* L);

// Runs `work` on `thread` in protected mode, with the `arguments` values on
// top of the thread's stack as its own stack (from index 1). Returns the
// status of the protected call. On success the `work`'s results, as many as
// it returns, take the arguments' place; on failure nothing is left, and
// `error` holds the message (`error_message`). An engine exception that
// `work` throws becomes a Lua error with its text.
int run_protected(lua_State* thread, int arguments, const std::function<int(lua_State*)>& work, std::string& error);

// The message of a failed resume or protected call, on top of the thread's
// stack. Status -1 means an engine exception escaped into Lua and left no
// error object, so whatever stands on top is not the error: that gives
// "[no error message; C++ exception thrown?]". An error object that is
// neither a string nor a number is named by its type, as Lua's interpreter
// names it: "(error object is a table value)".
std::string error_message(lua_State* thread, int status);

} // namespace Coro

#endif
