#ifndef VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_PLAIN_WAITABLE_H
#define VRDN_TESTS_FRONTEND_SCRIPTABLE_WINDOW_PLAIN_WAITABLE_H

#include "coro/wait_on.h"

// A waitable that is neither a widget nor a marker, as a keyboard device is.
class PlainWaitable : public Coro::Waitable {
public:
    void on_wait() override {}
    void cancel_wait() override {}
};

#endif
