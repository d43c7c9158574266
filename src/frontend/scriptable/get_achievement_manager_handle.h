#ifndef VRDN_FRONTEND_SCRIPTABLE_GET_ACHIEVEMENT_MANAGER_HANDLE_H
#define VRDN_FRONTEND_SCRIPTABLE_GET_ACHIEVEMENT_MANAGER_HANDLE_H

#include "frontend/scriptable/handle_call.h"

namespace achievements {
class Manager;
}

namespace Scriptable {

// "get_achievement_manager_handle": makes a new announcer on the store on
// every request (arguments are ignored) and answers its handle at once.
class GetAchievementManagerHandle : public HandleCall {
public:
    GetAchievementManagerHandle(Coro::WaitOnCall& waitables, achievements::Manager& store);
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) override;

private:
    achievements::Manager& store;
};

} // namespace Scriptable

#endif
