/*
 * Turns key releases into named events for scripts. The handler passes each release it receives to
 * the device made last, through that device's key_signal. The device's waiter is told only while
 * it waits: on_wait connects key_signal to send_signal, and cancel_wait drops that connection, so
 * releases between waits reach no one.
 */
#include "frontend/shell/window/keyboard.h"

#include "os/x11/keys.h"

#include <OIS/OISKeyboard.h>

namespace Keyboard {

void Device::on_wait()
{
    key_connection = key_signal.connect(sigc::mem_fun(*this, &Device::send_signal));
}

void Device::cancel_wait()
{
    key_connection.disconnect();
}

void Device::send_signal(const std::string& event)
{
    signal(event);
}

// Escape is tested first. V counts as "paste" only if os::get_ctrl_state reports Ctrl held when
// the release is handled.
std::string event_name(const OIS::KeyEvent& event)
{
    if (event.key == OIS::KC_ESCAPE)
        return "exit";
    if (event.key == OIS::KC_V && os::get_ctrl_state())
        return "paste";
    return "";
}

bool Handler::dispatch_key_released(const OIS::KeyEvent& event)
{
    if (const std::shared_ptr<Device> current = device.lock())
        current->key_signal(event_name(event));
    return true;
}

CreateDeviceCall::CreateDeviceCall(const std::string& name, Coro::WaitOnCall& wait_call, Handler& handler)
    : SystemCall(name), wait_call(wait_call), handler(&handler)
{
}

void CreateDeviceCall::operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard)
{
    const auto device = std::make_shared<Device>();
    handler->device = device;
    const std::uint64_t handle = wait_call.add_waitable(device);
    guard.clear();
    lua_pushnumber(task->thread, static_cast<lua_Number>(handle));
    sched->schedule_immediate(task);
}

} // namespace Keyboard
