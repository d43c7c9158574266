#ifndef VRDN_FRONTEND_SHELL_WINDOW_KEYBOARD_H
#define VRDN_FRONTEND_SHELL_WINDOW_KEYBOARD_H

#include "coro/wait_on.h"

#include <sigc++/sigc++.h>

#include <memory>
#include <string>

namespace OIS {
class KeyEvent;
}

// Keyboard devices: scripts learn of key releases by waiting on one. A task
// makes a device with "create_device" and waits on its handle; each key
// release that reaches the handler while it waits wakes it with "exit"
// (Escape), "paste" (V with Ctrl held) or "" (any other key).
namespace Keyboard {

class Device : public Coro::Waitable {
public:
    void on_wait() override;
    void cancel_wait() override;
    void send_signal(const std::string& event);

    sigc::connection key_connection;
    // Emitted by the handler with the event name of each key release.
    sigc::signal<void, const std::string&> key_signal;
};

// The event name of a key release: "exit", "paste" or "".
std::string event_name(const OIS::KeyEvent& event);

// Hands key releases to the device made last. It holds the device weakly: a
// destroyed device leaves it with none, and then releases go nowhere.
class Handler {
public:
    // Always true: the handler is the last stage of the release chain.
    bool dispatch_key_released(const OIS::KeyEvent& event);

    std::weak_ptr<Device> device;
};

// "create_device": makes a device, makes it the handler's current one and
// answers its handle at once.
class CreateDeviceCall : public Coro::SystemCall {
public:
    CreateDeviceCall(const std::string& name, Coro::WaitOnCall& wait_call, Handler& handler);
    void operator()(std::shared_ptr<Coro::Task> task, Coro::stackcheck& guard) override;

private:
    Coro::WaitOnCall& wait_call;
    Handler* handler;
};

} // namespace Keyboard

#endif
