/*
 * The "get_achievement_manager_handle" call: each request takes a fresh waitable from the store's
 * get_waitable and answers the task with its handle through HandleCall::answer.
 */
#include "frontend/scriptable/get_achievement_manager_handle.h"

#include "achievements/manager.h"
#include "achievements/manager_waitable.h"

namespace Scriptable {

GetAchievementManagerHandle::GetAchievementManagerHandle(Coro::WaitOnCall& waitables,
                                                         achievements::Manager& store)
    : HandleCall("get_achievement_manager_handle", waitables), store(store)
{
}

void GetAchievementManagerHandle::operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard)
{
    answer(task, guard, store.get_waitable());
}

} // namespace Scriptable
