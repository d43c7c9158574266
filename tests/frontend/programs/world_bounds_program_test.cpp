// The program with cameras and markers whose world boxes would leave the
// world's bounds through the scale and place of the nodes they hang on:
// every step that would is refused, whichever comes first (the marker's
// size or scale, the camera's lens, hanging the camera on the node), a
// script's setter with one warning while the script goes on, and the
// program renders ten frames after each case and ends normally.

#include "program_fixture.h"

#include "support/test_support.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::HasSubstr;

namespace {

// Markers on the globe's region nodes and a few module calls, each step
// through pcall printing "<case>: <step>: ok" or its Lua error, and what a
// refusal kept printed as "<case>: <what> <value>".
const char* const prelude = R"lua(
local largest = 3.4028234663852886e38
local function marker(size, node)
  return dulo.create_gizmo{sm = "sm", type = "pox", mesh = "globe/marker.mesh",
                           node = node or "globe/region_europe", size = size, material = "globe/marker"}
end
local function node_of(m) return movable.describe(m).name end
local label
local function show(what, value)
  print(label .. ": " .. what .. " " .. tostring(value))
  io.stdout:flush()
end
local function try(step, f, ...)
  local ok, message = pcall(f, ...)
  print(label .. ": " .. step .. ": " .. (ok and "ok" or tostring(message)))
  io.stdout:flush()
end
local cases = {
)lua";

// Each case runs as a task of its own, so that a failed system call ends
// only its case; ten frames later the camera goes back to the orbit camera
// with its own lens.
const char* const postlude = R"lua(
}
dulo.yield()
for _, case in ipairs(cases) do
  label = case[1]
  dulo.new_task(case[2])
  for _ = 1, 10 do dulo.yield() end
  print(label .. ": lived")
  io.stdout:flush()
  director.warp_to_satellite("main")
  director.set_frustum_offset("main", {0, 0})
  director.set_focal_length("main", 1)
end
)lua";

struct Case {
    const char* name;
    const char* body;
    // Parts of the output lines "<name>: <step>: <outcome>", without the name.
    std::vector<std::string> steps;
};

// The camera on a marker of the size, then a lens as wide as its own bounds
// take (an offset whose near-plane share a focal length of 1e-25 makes 5e25).
std::string sized(const char* size)
{
    return std::string("local m = marker(") + size +
           ")\n"
           "try('warp', director.warp_to_node, 'main', node_of(m))\n"
           "try('offset', director.set_frustum_offset, 'main', {0, 1})\n"
           "try('focal', director.set_focal_length, 'main', 1e-25)\n"
           "show('focal length kept', director.get_focal_length('main') == 1)\n";
}

const std::string sized_1e6 = sized("1e6");
const std::string sized_1e9 = sized("1e9");
const std::string sized_1e10 = sized("1e10");
const std::string sized_1e20 = sized("1e20");
const std::string sized_1e30 = sized("1e30");
const std::string sized_largest = sized("largest");

const std::vector<std::string> wide_lens_refused = {"warp: ok", "offset: ok", "focal: ok", "focal length kept true"};

const Case cases[] = {
    {"size 1e6", sized_1e6.c_str(), wide_lens_refused},
    {"size 1e9", sized_1e9.c_str(), wide_lens_refused},
    {"size 1e10", sized_1e10.c_str(), wide_lens_refused},
    {"size 1e20", sized_1e20.c_str(), wide_lens_refused},
    // The camera stays on the orbit camera, where the wide lens is taken.
    {"size 1e30", sized_1e30.c_str(), {"warp: ok", "offset: ok", "focal: ok", "focal length kept false"}},
    {"size largest", sized_largest.c_str(), {}},
    {"attach then scale",
     "local m = marker(1)\n"
     "dulo.attach{'main', node_of(m)}\n"
     "try('1e20', movable.set_scale, m, {x = 1e20, y = 1e20, z = 1e20})\n"
     "try('largest', movable.set_scale, m, {x = largest, y = largest, z = largest})\n"
     "show('scale', movable.get_scale(m).x)\n",
     {"1e20: ok", "largest: ok", "scale 1.0000000200409e+20"}},
    {"scale then attach",
     "local m = marker(1)\n"
     "try('scale', movable.set_scale, m, {x = 1e30, y = 1e30, z = 1e30})\n"
     "try('warp', director.warp_to_node, 'main', node_of(m))\n"
     "dulo.attach{'main', node_of(m)}\n"
     "show('attached', true)\n",
     {"scale: ok", "warp: ok", "attached true"}},
    {"lens then scale",
     "try('offset', director.set_frustum_offset, 'main', {0, 1})\n"
     "try('focal', director.set_focal_length, 'main', 1e-25)\n"
     "local big = marker(1e6)\n"
     "try('warp to big', director.warp_to_node, 'main', node_of(big))\n"
     "local m = marker(1)\n"
     "try('warp', director.warp_to_node, 'main', node_of(m))\n"
     "try('scale', movable.set_scale, m, {x = 1000, y = 1000, z = 1000})\n"
     "show('scale', movable.get_scale(m).x)\n",
     {"offset: ok", "focal: ok", "warp to big: ok", "warp: ok", "scale: ok", "scale 1\n"}},
    // The animation is taken at its start, where the lens is within the
    // camera's own bounds, and ends at its first step beyond the world's; a
    // lens beyond the camera's own bounds is a Lua error, as before.
    {"scale then lens",
     "local m = marker(1)\n"
     "try('warp', director.warp_to_node, 'main', node_of(m))\n"
     "try('scale', movable.set_scale, m, {x = 1e20, y = 1e20, z = 1e20})\n"
     "try('offset', director.set_frustum_offset, 'main', {0, 1})\n"
     "try('focal', director.set_focal_length, 'main', 1e-10)\n"
     "director.set_frustum_offset('main', {0, 0})\n"
     "try('animation', director.animate_frustum_offset, 'main', {0, 1e10}, 1)\n"
     "try('fovy', director.set_fovy, 'main', 179.9)\n"
     "try('wide offset', director.set_frustum_offset, 'main', {0, 1e30})\n",
     {"warp: ok", "scale: ok", "offset: ok", "focal: ok", "animation: ok", "fovy: ok",
      "wide offset: director.set_frustum_offset: offset overflows the view frustum: 1e+30"}},
    // An animation of the node the camera's marker hangs under ends at the
    // first step beyond the bounds; the node stays within them.
    {"moved far",
     "local m = marker(1, 'globe/region_africa')\n"
     "try('warp', director.warp_to_node, 'main', node_of(m))\n"
     "dulo.animate({'node', 'globe/region_africa', 'x', 'sm'}, nil, largest, 1, 0, 'linear')\n",
     {"warp: ok"}},
    // Markers on markers, without a camera: the scale of a marker's node
    // is taken twice by a marker made under it.
    {"marker on a marker",
     "local a = marker(1)\n"
     "try('scale', movable.set_scale, a, {x = 1e20, y = 1e20, z = 1e20})\n"
     "marker(1, node_of(a))\n",
     {"scale: ok"}},
    // A node within the bounds whose mesh would not be.
    {"marker on a large marker",
     "local a = marker(1)\n"
     "try('scale', movable.set_scale, a, {x = 5e15, y = 5e15, z = 5e15})\n"
     "marker(1, node_of(a))\n",
     {"scale: ok"}},
    {"markers far apart",
     "local a = marker(1)\n"
     "local b = marker(1, node_of(a))\n"
     "local c = marker(1, node_of(b))\n"
     "try('far', movable.set_position, a, {x = largest, y = largest, z = largest})\n"
     "try('near', movable.set_position, c, {x = -1e31, y = 1e31, z = 0})\n"
     "show('kept near', math.abs(movable.get_position(a).x) < 10)\n",
     {"far: ok", "near: ok", "kept near true"}},
};

// The refusals of all the cases in the error log, and how often each comes.
const std::string world = " overflows the world's bounds: ";
const std::pair<std::string, std::size_t> refusals[] = {
    {"director.set_focal_length: focal length" + world + "1e-25\n", 4},
    {"director.warp_to_node: main on globe/region_europe_", 3},
    {"Task Error: CreateMapThingCall: size" + world + "3.4028234663853e+38\n", 1},
    {"movable.set_scale: x" + world + "3.4028234663853e+38\n", 1},
    {"AttachCall: main on globe/region_europe_", 1},
    {"movable.set_scale: x" + world + "1000\n", 1},
    {"director.set_focal_length: focal length" + world + "1e-10\n", 1},
    {": frustum offset" + world, 1},
    {": position" + world, 1},
    {"Task Error: Movable::Gizmo() scale of globe/region_europe_", 1},
    {world + "1.0000000200409e+20\n", 1},
    {"Task Error: Pox: pox_marker_", 1},
    {"movable.set_position: x" + world + "3.4028234663853e+38\n", 1},
};

TEST_F(ProgramTest, WorldsBoundsHoldWhateverChangesFirstAndTheProgramRunsOn)
{
    std::string main = prelude;
    for (const Case& c : cases)
        main += std::string("  {'") + c.name + "', function()\n" + c.body + "end},\n";
    write_main(main + postlude);
    EXPECT_EQ(run(), 0);
    const std::string out = out_log();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& step : c.steps)
            EXPECT_THAT(out, HasSubstr(c.name + (": " + step)));
        EXPECT_THAT(out, HasSubstr(c.name + std::string(": lived\n")));
    }
    const std::string err = err_log();
    for (const auto& [refusal, count] : refusals)
        EXPECT_EQ(count, count_of(err, refusal)) << refusal << "\n" << err;
}

} // namespace
