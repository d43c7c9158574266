#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_CREATE_WIDGET_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_CREATE_WIDGET_H

#include "frontend/scriptable/handle_call.h"

#include <memory>

namespace Toolkit {
class Manager;
}

namespace Scriptable {

// "create_widget": builds the widget that the table on top of the caller's
// stack describes (its kind, name, position arrays "x" and "y", size in
// reference pixels "w" and "h", layer "z" and the keys of its kind), puts it
// on its layer, registers it by handle and answers the handle at once. A bad
// table fails the calling task with the reader's message; nothing is left
// registered or on screen.
class CreateWidgetCall : public HandleCall {
public:
    CreateWidgetCall(Coro::WaitOnCall& wait_call, Toolkit::Manager& manager);
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) override;

private:
    Toolkit::Manager& manager;
};

} // namespace Scriptable

#endif
