#ifndef VRDN_CORO_DETAIL_BUILTIN_CALLS_H
#define VRDN_CORO_DETAIL_BUILTIN_CALLS_H

namespace Coro {

class Sched;

// Registers the scheduler's own calls, in this order: "yield", "delay",
// "gettid", "new_task" and "wait". The sleepers of "delay" and the waiters of
// "wait" are parking places of the scheduler: `Sched::unpark` takes a task
// out of them when another source wakes it.
void register_builtin_calls(Sched& sched);

} // namespace Coro

#endif
