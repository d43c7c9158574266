#ifndef VRDN_FRONTEND_SCRIPTABLE_HANDLE_CALL_H
#define VRDN_FRONTEND_SCRIPTABLE_HANDLE_CALL_H

#include "coro/wait_on.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Scriptable {

// A system call that makes one waitable per request and answers with its
// handle at once; the handle registry owns the waitable from then on.
class HandleCall : public Coro::SystemCall {
protected:
    HandleCall(const std::string& name, Coro::WaitOnCall& waitables);

    // Registers `made`, then the task resumes later in this pass with its
    // handle as the one result, which is returned.
    std::uint64_t answer(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard,
                         std::shared_ptr<Coro::Waitable> made);

    // The handle registry.
    Coro::WaitOnCall& waitables;
};

} // namespace Scriptable

#endif
