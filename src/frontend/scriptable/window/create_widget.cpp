/*
 * Serves the create_widget call by reading the widget table on top of the calling task's stack in
 * a fixed order. It turns the two position arrays into toolkit positions by resolving their anchor
 * handles, and converts width and height from reference pixels. The kind-specific builder then
 * makes the widget, which is added to the manager on layer z and given the handle that is answered
 * to the task.
 */
#include "frontend/scriptable/window/create_widget.h"

#include "core/checked_numbers.h"
#include "coro/wait_on.h"
#include "luaR/lua_number.h"
#include "luaR/lua_params.h"
#include "frontend/scriptable/window/detail/positions.h"
#include "frontend/scriptable/window/detail/widget_kinds.h"
#include "frontend/scriptable/window/widgets.h"
#include "toolkit/manager.h"
#include "toolkit/materials.h"

#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Scriptable {

namespace {

// The position of one array (`subject` names it in a refusal); the anchor
// is resolved now and kept by its element name.
Toolkit::position_t resolve(const detail::position_array& array, const std::string& subject,
                            Coro::WaitOnCall& wait_call, Toolkit::Manager& manager)
{
    // Non-finite numbers are refused before any anchor lookup, so a bad number is reported even
    // when the anchor is also bad.
    if (const std::optional<double> number = array.not_finite())
        throw std::runtime_error(checked::not_finite(subject, *number));
    // Anchor 0 places the widget relative to the manager's root element without touching the
    // handle registry.
    if (array.on_root())
        return array.to_position(manager.root_name());
    const std::uint64_t handle = luaR::to_uint64(array.anchor);
    // widget_of yields null for a waitable that is not a widget, which the next check turns into a
    // refusal naming the handle.
    Toolkit::Widget* anchor = widget_of(*wait_call.get_waitable(handle));
    if (!anchor)
        throw std::runtime_error("CreateWidgetCall: anchor handle " + std::to_string(handle) + " is not a widget");
    // The anchor is kept by its element name, not by its handle.
    return array.to_position(anchor->container->getName());
}

} // namespace

CreateWidgetCall::CreateWidgetCall(Coro::WaitOnCall& wait_call, Toolkit::Manager& manager)
    : HandleCall("create_widget", wait_call), manager(manager)
{
}

// The keys are read in a fixed order, so that of two faults in one table
// the same one is always reported.
void CreateWidgetCall::operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard)
{
    lua_State* L = task->thread;
    const int table = lua_gettop(L);
    if (table == 0 || !lua_istable(L, table))
        throw std::runtime_error("CreateWidgetCall: expected table");

    // The kind and the name come from array slots 1 and 2, and the other keys come by name.
    const std::string kind = luaR::get_parameter<std::string>(L, table, 1);
    detail::common_keys keys;
    keys.name = luaR::get_parameter<std::string>(L, table, 2);
    const std::vector<double> x = luaR::get_parameter<std::vector<double>>(L, table, "x");
    const std::vector<double> y = luaR::get_parameter<std::vector<double>>(L, table, "y");
    keys.base = luaR::get_parameter<std::string>(L, table, "base");
    keys.icon = luaR::get_parameter<std::string>(L, table, "icon");
    keys.hidden = luaR::get_parameter<bool>(L, table, "hidden");
    const unsigned z = luaR::get_parameter<unsigned>(L, table, "z");
    const double w = luaR::get_parameter<double>(L, table, "w");
    const double h = luaR::get_parameter<double>(L, table, "h");
    keys.flip = Toolkit::convert_to_flipstate(luaR::get_parameter<unsigned>(L, table, "flip"));

    // Positions are resolved only after every key has been read, so a wrongly typed key is
    // reported before any anchor or non-finite fault.
    keys.x = resolve(detail::position_array(x), "CreateWidgetCall: x", waitables, manager);
    keys.y = resolve(detail::position_array(y), "CreateWidgetCall: y", waitables, manager);
    // Width and height become multiples of magic_height; a w of twice magic_height yields 2.
    keys.w = checked::finite(w, "CreateWidgetCall: w") / Toolkit::Manager::magic_height;
    keys.h = checked::finite(h, "CreateWidgetCall: h") / Toolkit::Manager::magic_height;

    const detail::built_widget built = detail::build_widget(kind, manager, L, table, keys);
    // The widget is placed on its layer before its handle is answered.
    manager.add(built.widget, z);
    // The answered handle is stored on the widget, where get_container_children reads it back for
    // scripts.
    built.widget->script_handle = answer(task, guard, built.waitable);
}

} // namespace Scriptable
