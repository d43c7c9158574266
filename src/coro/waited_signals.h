#ifndef VRDN_CORO_WAITED_SIGNALS_H
#define VRDN_CORO_WAITED_SIGNALS_H

#include <sigc++/sigc++.h>

#include <vector>

namespace Coro {

// The engine signals that a waitable passes on while a task waits on it
// (from its on_wait to its cancel_wait). They are connected at the first
// wait and blocked between waits, so that waiting again allocates nothing;
// a blocked connection passes nothing on.
class WaitedSignals {
public:
    // At the first wait, `connect` appends its connections to the list it is
    // given; at the later ones they are unblocked.
    template <class Connect>
    void open(Connect connect)
    {
        if (connections.empty())
            connect(connections);
        else
            for (sigc::connection& connection : connections)
                connection.unblock();
    }

    void close()
    {
        for (sigc::connection& connection : connections)
            connection.block();
    }

private:
    std::vector<sigc::connection> connections;
};

} // namespace Coro

#endif
