#ifndef VRDN_ACHIEVEMENTS_MANAGER_WAITABLE_H
#define VRDN_ACHIEVEMENTS_MANAGER_WAITABLE_H

#include "coro/wait_on.h"

#include <sigc++/sigc++.h>

namespace achievements {

class Manager;

// An announcer: a task waiting on it wakes with the name of the next
// achievement the store announces. It listens only while a task waits, and
// each announcement ends its listening.
class ManagerWaitable : public Coro::Waitable {
public:
    explicit ManagerWaitable(Manager& store);

    void on_wait() override;
    void cancel_wait() override;
    // {handle = h, name = "Achievement Manager Waitable"}.
    void describe(lua_State* L, Coro::stackcheck& guard) override;

private:
    Manager& store;
    sigc::connection listening;
};

} // namespace achievements

#endif
