/*
 * Connects to the store only while a task waits on it, from on_wait until cancel_wait, so a store
 * announcement reaches it only during a wait.
 */
#include "achievements/manager_waitable.h"

#include "achievements/manager.h"

namespace achievements {

ManagerWaitable::ManagerWaitable(Manager& store)
    : store(store)
{
}

void ManagerWaitable::on_wait()
{
    listening = store.connect(*this);
}

void ManagerWaitable::cancel_wait()
{
    listening.disconnect();
}

void ManagerWaitable::describe(lua_State* L, Coro::stackcheck& guard)
{
    push_description(L, guard, "Achievement Manager Waitable");
}

} // namespace achievements
