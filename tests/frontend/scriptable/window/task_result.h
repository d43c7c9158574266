#ifndef VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_TASK_RESULT_H
#define VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_TASK_RESULT_H

#include "coro/sched.h"

#include <sigc++/sigc++.h>

#include <optional>
#include <string>

// Runs chunks as tasks of a scheduler to their end and tells how each ended:
// the task's error message, without the position in the script that Lua puts
// before it, or else its global `result` as text ("nil" when it set none).
class TaskResult : public sigc::trackable {
public:
    explicit TaskResult(Coro::Sched& sched) : sched(sched)
    {
        sched.signal_error.connect(sigc::mem_fun(*this, &TaskResult::failed));
    }

    std::string run(const std::string& source)
    {
        error.reset();
        sched.new_task("result = nil " + source, "test");
        while (sched.iter() != 0) {
        }
        const std::string where = "[string \"test\"]:1: ";
        if (error)
            return error->compare(0, where.size(), where) == 0 ? error->substr(where.size()) : *error;
        return global("result");
    }

    // A global of the Lua state as text: a string or number as Lua gives
    // it, anything else by its type's name.
    std::string global(const char* name)
    {
        lua_State* L = sched.state();
        lua_getglobal(L, name);
        const std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : luaL_typename(L, -1);
        lua_pop(L, 1);
        return text;
    }

private:
    void failed(std::string_view message, lua_State*) { error = std::string(message); }

    Coro::Sched& sched;
    std::optional<std::string> error;
};

#endif
