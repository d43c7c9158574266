// What a task waiting on script-made markers receives as the pointer moves,
// presses and releases over them, through the marker manager's dispatch.

#include "marker_tasks.h"

#include <OGRE/OgreSceneNode.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The events a wait returns, as "a entered, b left, ...".
constexpr const char* received_source = R"(
function received(events)
    local names = {}
    for _, e in ipairs(events) do
        names[#names + 1] = (e.handle == a and "a " or e.handle == b and "b " or "? ") .. e.signal
    end
    return table.concat(names, ", ")
end)";

// One step of a sequence: a pointer event at a place ('a' and 'b' the
// markers' middles, 'i' another point inside a, '-' empty space), the start
// of the task's wait, or the destruction of marker a.
struct marker_step {
    enum kind { move, press, release, wait, destroy_a } what;
    char where = '-';
};

class GizmoEvents : public MarkerTasks {
protected:
    GizmoEvents()
    {
        luaL_dostring(sched.state(), received_source);
        world.place("left", 100, -15);
        world.place("right", 100, 15);
    }
};

} // namespace

// Each sequence runs on two new markers a and b, between two passes of the
// scheduler: all its events reach the waiting task in one array.
TEST_F(GizmoEvents, AWaitingTaskReceivesTheEventsOfItsMarkers)
{
    using step = marker_step;
    const struct {
        const char* sequence;
        std::vector<step> steps;
        const char* waits_on;
        const char* received;
    } cases[] = {
        {"onto a, within it, off it", {{step::wait}, {step::move, 'a'}, {step::move, 'i'}, {step::move, '-'}}, "a, b",
         "a entered, a moved, a left"},
        // Presses never reach these markers: they go on to the orbit camera.
        {"a press over a", {{step::wait}, {step::press, 'a'}}, "a, b", "nil"},
        {"a release over a after a press elsewhere", {{step::wait}, {step::press, '-'}, {step::release, 'a'}}, "a, b",
         "a released"},
        {"a press and a release over a", {{step::wait}, {step::press, 'a'}, {step::release, 'a'}}, "a, b",
         "a released"},
        {"from a straight onto b", {{step::wait}, {step::move, 'a'}, {step::move, 'b'}}, "a, b",
         "a entered, b entered"},
        {"a hovered marker destroyed",
         {{step::wait}, {step::move, 'a'}, {step::destroy_a}, {step::move, '-'}, {step::move, 'b'}, {step::move, '-'}},
         "b", "b entered, b left"},
        {"events before the wait are lost",
         {{step::move, 'a'}, {step::release, 'a'}, {step::wait}, {step::move, 'i'}}, "a", "a moved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        ASSERT_EQ("nil", run("a = dulo.create_gizmo(fields{node = 'left'})"
                             " b = dulo.create_gizmo(fields{node = 'right'})"));
        world.update();
        const std::pair<unsigned, unsigned> a = world.pixel_of(marker("a").get_node());
        const std::map<char, std::pair<unsigned, unsigned>> places = {
            {'a', a}, {'i', {a.first + 2, a.second + 1}}, {'b', world.pixel_of(marker("b").get_node())}, {'-', {2, 2}}};
        const std::uint64_t handle_a = marker("a").Waitable::handle;
        std::uint32_t task = 0;
        bool a_alive = true;
        for (const step& s : c.steps) {
            const auto [x, y] = places.at(s.where);
            switch (s.what) {
            case step::move:
                world.manager.dispatch_mouse_moved(x, y, world.scene, world.camera);
                break;
            case step::press:
                EXPECT_FALSE(world.manager.dispatch_mouse_pressed(x, y, world.scene, world.camera));
                EXPECT_TRUE(world.manager.mouse_down);
                break;
            case step::release:
                world.manager.dispatch_mouse_released(x, y, world.scene, world.camera);
                break;
            case step::wait:
                task = sched.new_task("result = received(dulo.wait_on2(" + std::string(c.waits_on) + "))", "test");
                sched.iter();
                break;
            case step::destroy_a:
                waits->destroy_waitable(handle_a);
                a_alive = false;
                break;
            }
        }
        // The pass that wakes the task; a task that nothing woke is ended.
        const bool asleep = sched.iter() != 0;
        EXPECT_EQ(c.received, tasks.global("result"));
        if (asleep) {
            waits->interrupted(task, "end");
            sched.iter();
        }
        run(a_alive ? "dulo.destroy(a) dulo.destroy(b)" : "dulo.destroy(b)");
    }
}
