#include "frontend/programs/openers.h"

#include "frontend/coro/wait_on.h"
#include "frontend/shell/window/keyboard.h"
#include "frontend/shell/window/ogresettings.h"
#include "interpolation/lua/interpolation_module.h"

#include <memory>

namespace programs {

void open_create_device(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_call(
        std::make_shared<Keyboard::CreateDeviceCall>("create_device", *objects.waits, *objects.keyboard));
}

void open_ogresettings(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_module([&](lua_State* L) { luaopen_ogresettings(L, objects.root); });
}

void open_interpolation(Coro::Sched& sched, const script_objects& objects)
{
    sched.register_module([&](lua_State* L) { luaopen_interpolation(L, *objects.waits, *objects.animations); });
}

} // namespace programs
