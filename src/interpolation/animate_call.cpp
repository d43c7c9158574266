#include "interpolation/animate_call.h"

#include "core/checked_numbers.h"
#include "core/logging.h"
#include "coro/sched.h"
#include "coro/task.h"
#include "interpolation/detail/animate_plan.h"
#include "interpolation/manager.h"
#include "interpolation/orientation.h"
#include "interpolation/scalar_curves.h"
#include "interpolation/spherical.h"
#include "luaR/lua_params.h"

#include <optional>
#include <stdexcept>

namespace Interpolation {

namespace {

using detail::animate_plan;
using detail::animate_request;

// Which elements of the table the call reads before the plan: none (the
// plan reads its own), [2] and [3] as text, or those and the scene manager
// that [4] names.
enum class elements { own, texts, texts_and_scene };

// The types the call knows, in the order it lists them; "gui" is known but
// has no plan.
struct animate_type {
    const char* name;
    elements read;
    animate_plan (*plan)(const animate_request&);
};

const animate_type animate_types[] = {
    {"audio", elements::own, &detail::plan_audio},
    {"gui", elements::texts, nullptr},
    {"node", elements::texts_and_scene, &detail::plan_node},
    {"node2node", elements::texts_and_scene, &detail::plan_node_to_node},
    {"orbit", elements::texts_and_scene, &detail::plan_orbit},
    {"material", elements::texts_and_scene, &detail::plan_material},
    {"devastation", elements::texts, &detail::plan_devastation},
};

const animate_type& type_named(const std::string& name)
{
    for (const animate_type& type : animate_types)
        if (name == type.name)
            return type;
    throw logging::engine_error("AnimateCall: invalid type_name: " + logging::bounded(name));
}

// The curve by its exact name: a scalar curve between the two values, or one
// of the two curves between the places of two nodes.
std::shared_ptr<Interpolator> make_curve(const std::string& name, const detail::curve_ends& ends)
{
    if (std::shared_ptr<Interpolator> curve = scalar_curve(name, ends.from, ends.to))
        return curve;
    if (name == "spherical")
        return std::make_shared<Spherical>(ends.from_position, ends.to_position, ends.axis);
    if (name == "orientation")
        return std::make_shared<Orientation>(ends.from_orientation, ends.to_orientation);
    throw logging::engine_error("AnimateCall: invalid interpolator name: " + logging::bounded(name));
}

// The text of the value on top of the stack, which is popped; none for a
// value that is neither a string nor a number.
std::optional<std::string> pop_text(lua_State* L)
{
    std::optional<std::string> text;
    if (lua_isstring(L, -1))
        text = luaR::string_at(L, -1);
    lua_pop(L, 1);
    return text;
}

std::string expected_text(std::optional<std::string> text, const std::string& what)
{
    if (!text)
        throw std::runtime_error("AnimateCall: expected string for " + what);
    return std::move(*text);
}

} // namespace

namespace detail {

std::string string_argument(lua_State* L, int index)
{
    lua_pushvalue(L, index);
    return expected_text(pop_text(L), "argument " + std::to_string(index));
}

std::string string_element(lua_State* L, int table, int n)
{
    lua_rawgeti(L, table, n);
    return expected_text(pop_text(L), "element [" + std::to_string(n) + "]");
}

} // namespace detail

AnimateCall::AnimateCall(Manager& manager) : SystemCall("animate"), manager(manager) {}

// The steps in the order that decides which of several faults is reported.
void AnimateCall::operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard)
{
    lua_State* L = task->thread;
    // Missing arguments read as nil, extra ones are not looked at.
    lua_settop(L, 6);
    if (!lua_istable(L, 1))
        throw std::runtime_error("param not a table");
    const animate_type& type = type_named(detail::string_element(L, 1, 1));

    animate_request request{L, {}, {}, nullptr};
    if (type.read != elements::own) {
        request.name = detail::string_element(L, 1, 2);
        request.property = detail::string_element(L, 1, 3);
    }
    if (type.read == elements::texts_and_scene)
        request.scene = &manager.scene_manager(detail::string_element(L, 1, 4));

    const double duration = checked::finite(lua_tonumber(L, 4), "AnimateCall: duration");
    const double delay = checked::finite(lua_tonumber(L, 5), "AnimateCall: delay");
    const std::string curve_name = detail::string_argument(L, 6);
    const double start = manager.now() + delay;

    if (!type.plan)
        throw std::runtime_error("AnimateCall: invalid type name: " + std::string(type.name));
    const animate_plan plan = type.plan(request);
    std::shared_ptr<Interpolator> curve = make_curve(curve_name, plan.ends);

    const std::shared_ptr<Controller> controller = plan.make(duration, start);
    controller->interpolator = std::move(curve);
    manager.add(controller);
    guard.clear();
    lua_pushnumber(L, static_cast<lua_Number>(controller->handle));
    sched->schedule_immediate(task);
}

} // namespace Interpolation
