// The window program given names that hold a NUL: every name a script
// hands a window module or a system call of the window is read with all its
// bytes. NAME .. "\0x" is what NAME .. "x" is, a name that matches nothing:
// refused with the same error, naming it whole, or taken, and kept whole,
// as any name is taken. Never NAME, which the part before the NUL names.

#include "program_fixture.h"

#include "support/support_files.h"
#include "support/test_support.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Each case runs twice, a phase apart: under NAME .. "x", then under
// NAME .. "\0x". A module function runs under pcall and answers what it
// returns or raises and what it leaves; a system call runs in a task of its
// own, which records what it made, or nothing when the call ended it. The
// script compares the answers, and prints each NAME for the test, which
// compares what the two phases wrote to the error log.
const std::string names_main = support_dofile("outcomes.lua") + R"lua(
local pic = dulo.create_widget{"image", "pic", base = "ui/auto/Box_Black", x = {0, 0, 0, 100}, y = {0, 0, 0, 100}}
local faded = dulo.create_widget{"image", "faded", base = "ui/auto/Box_Black", x = {0, 0, 0, 100}, y = {0, 0, 0, 300}}
-- Its sound is named as the unknown end tag, so that a fade that played it
-- would show in the log.
toolkit.set_sfx_name(faded, "sfxx")
local button = dulo.create_widget{"button", "button", base = "ui/auto/button", font_size = 24, text = "Go",
                                  x = {0, 0, 0, 300}, y = {0, 0, 0, 100}}
local entry = dulo.create_widget{"text_entry", "entry", size = 20, w = 200, h = 40,
                                 x = {0, 0, 0, 600}, y = {0, 0, 0, 100}}
local marker = dulo.create_gizmo{sm = "sm", type = "pox", mesh = "globe/marker.mesh",
                                 node = "globe/region_europe", size = 1, material = "globe/marker"}
director.make_demo_nodes()
devastation.updateParam("showIce", 0.5)

-- A widget's element name less its handle, and its size.
local function widget(h)
  local d = dulo.describe(h)
  return {name = (d.name:gsub("_%d+$", "")), w = d.w, h = d.h}
end
-- A copy of `base` with `fields` set in it.
local function with(base, fields)
  local t = {}
  for k, v in pairs(base) do t[k] = v end
  for k, v in pairs(fields) do t[k] = v end
  return t
end
-- The fields of a widget placed at one spot.
local function placed(fields) return with({x = {0, 0, 0, 900}, y = {0, 0, 0, 100}}, fields) end
-- The fields of a marker, `key` given `name`.
local gizmo = {sm = "sm", type = "pox", mesh = "globe/marker.mesh", node = "globe/region_africa", size = 1,
               material = "globe/marker"}
local function marker_fields(key, name) return with(gizmo, {[key] = name}) end
local function made(h) return type(h) end

local calls = {
  {"toolkit.set_cursor_type", function(n) toolkit.set_cursor_type(pic, n) return toolkit.get_cursor_type(pic) end, "hand"},
  {"toolkit.set_tooltip", function(n) toolkit.set_tooltip(pic, n) return toolkit.get_tooltip(pic) end, "tip"},
  {"toolkit.set_material", function(n) toolkit.set_material(pic, n) end, "ui/auto/Box_Black"},
  {"toolkit.set_material of a button", function(n) toolkit.set_material(button, n) end, "ui/auto/button"},
  {"toolkit.set_icon", function(n) toolkit.set_icon(button, n) return toolkit.get_icon(button) end, "ui/auto/button"},
  {"toolkit.set_glow", function(n) toolkit.set_glow(button, n) return toolkit.get_glow(button) end, "ui/auto/button"},
  {"toolkit.set_text_entry", function(n) toolkit.set_text_entry(entry, n) return toolkit.text_entry_data(entry).text end,
   "typed"},
  {"toolkit.set_sfx_name", function(n)
     toolkit.set_sfx_name(pic, n) return made(toolkit.animate(pic, "alpha", 0, 0, 0, "linear", 0, "sfx")) end, "chime"},
  {"toolkit.animate attribute", function(n) return made(toolkit.animate(pic, n, 0, 1, 0, "linear", 0)) end, "alpha"},
  {"toolkit.animate curve", function(n) return made(toolkit.animate(pic, "alpha", 0, 1, 0, n, 0)) end, "linear"},
  {"toolkit.animate end tag", function(n) return made(toolkit.animate(faded, "alpha", 0, 0, 0, "linear", 0, n)) end,
   "sfx"},
  {"director.use_camera", function(n) director.use_camera(n) end, "intro"},
  {"director.track_target camera", function(n) director.track_target(n, "globe/globe_rootNode", {0, 0, 0}) end,
   "intro"},
  {"director.track_target node", function(n) director.track_target("intro", n, {0, 0, 0}) end, "globe/globe_rootNode"},
  {"director.warp_to_satellite", function(n) director.warp_to_satellite(n) end, "intro"},
  {"director.warp_to_node camera", function(n) director.warp_to_node(n, "globe/rcam_lamNode") end, "intro"},
  {"director.warp_to_node node", function(n) director.warp_to_node("intro", n) end, "globe/rcam_lamNode"},
  {"director.get_frustum_offset", function(n) return director.get_frustum_offset(n) end, "intro"},
  {"director.set_frustum_offset", function(n) director.set_frustum_offset(n, {0, 0}) end, "intro"},
  {"director.animate_frustum_offset camera",
   function(n) return made(director.animate_frustum_offset(n, {0, 0}, 1, 0, "linear")) end, "intro"},
  {"director.animate_frustum_offset curve",
   function(n) return made(director.animate_frustum_offset("intro", {0, 0}, 1, 0, n)) end, "linear"},
  {"director.get_focal_length", function(n) return director.get_focal_length(n) end, "intro"},
  {"director.set_focal_length", function(n) director.set_focal_length(n, 1) end, "intro"},
  {"director.get_fovy", function(n) return director.get_fovy(n) end, "intro"},
  {"director.set_fovy", function(n) director.set_fovy(n, 45) end, "intro"},
  {"director.animate_fovy camera", function(n) return made(director.animate_fovy(n, 45, 1, 0, "linear")) end, "intro"},
  {"director.animate_fovy curve", function(n) return made(director.animate_fovy("intro", 45, 1, 0, n)) end, "linear"},
  {"movable.snap_node moved", function(n) movable.snap_node(n, "globe/region_europe") end, "globe/region_africa"},
  {"movable.snap_node target", function(n) movable.snap_node("globe/region_africa", n) end, "globe/region_europe"},
  {"movable.set_material", function(n) movable.set_material(marker, n) return movable.get_material(marker) end,
   "globe/marker"},
  {"utils.tagged_nodes text", function(n) return utils.tagged_nodes(n, {"region"}) end, "europe"},
  {"utils.tagged_nodes tag", function(n) return utils.tagged_nodes("", {n}) end, "region"},
  {"utils.child_nodes", function(n) return utils.child_nodes(n) end, "globe/globe_rootNode"},
  {"utils.nodes_related_to", function(n) return utils.nodes_related_to(n) end, "globe/pan"},
  {"devastation.updateParam", function(n) devastation.updateParam(n, 0.25) return devastation.getParam("showIce") end,
   "showIce"},
  {"devastation.getParam", function(n) return devastation.getParam(n) end, "showIce"},
  {"overlays.updateParam", function(n) overlays.updateParam(n, 0.25) end, "twinkleSize"},
}
local system_calls = {
  {"create_widget kind", function(n) return widget(dulo.create_widget(placed{n, "kind"})) end, "text"},
  {"create_widget name", function(n) return widget(dulo.create_widget(placed{"container", n})) end, "c10"},
  {"create_widget base", function(n) return widget(dulo.create_widget(placed{"image", "based", base = n})) end,
   "ui/auto/Box_Black"},
  {"create_widget icon", function(n)
     return toolkit.get_icon(dulo.create_widget(placed{"button", "iconic", base = "ui/auto/button", icon = n})) end,
   "ui/auto/button"},
  {"create_widget inserts", function(n)
     return widget(dulo.create_widget(placed{"cartoon", "cartoon", base = "ui/auto/Box_Black", inserts = {{n, 1}}})) end,
   "ui/auto/Box_Black"},
  {"create_gizmo sm", function(n) return dulo.describe(dulo.create_gizmo(marker_fields("sm", n))).target_node end, "sm"},
  {"create_gizmo type", function(n) return dulo.describe(dulo.create_gizmo(marker_fields("type", n))).target_node end,
   "pox"},
  {"create_gizmo mesh", function(n) return dulo.describe(dulo.create_gizmo(marker_fields("mesh", n))).target_node end,
   "globe/marker.mesh"},
  {"create_gizmo node", function(n) return dulo.describe(dulo.create_gizmo(marker_fields("node", n))).target_node end,
   "globe/region_africa"},
  {"create_gizmo material", function(n)
     return movable.get_material(dulo.create_gizmo(marker_fields("material", n))) end, "globe/marker"},
  {"animate type", function(n) return made(dulo.animate({n, "globe/globe_rootNode", "x", "sm"}, nil, 0, 1, 0, "linear")) end,
   "node"},
  {"animate node", function(n) return made(dulo.animate({"node", n, "x", "sm"}, nil, 0, 1, 0, "linear")) end,
   "globe/globe_rootNode"},
  {"animate property", function(n)
     return made(dulo.animate({"node", "globe/globe_rootNode", n, "sm"}, nil, 0, 1, 0, "linear")) end, "x"},
  {"animate scene manager", function(n)
     return made(dulo.animate({"node", "globe/globe_rootNode", "x", n}, nil, 0, 1, 0, "linear")) end, "sm"},
  {"animate curve", function(n)
     return made(dulo.animate({"node", "globe/globe_rootNode", "x", "sm"}, nil, 0, 1, 0, n)) end, "linear"},
  {"animate node2node moving", function(n)
     return made(dulo.animate({"node2node", "", "x", "sm"}, n, "globe/region_europe", 1, 0, "linear")) end,
   "globe/region_africa"},
  {"animate node2node end", function(n)
     return made(dulo.animate({"node2node", "", "x", "sm"}, "globe/region_africa", n, 1, 0, "linear")) end,
   "globe/region_europe"},
  {"animate orbit moving", function(n)
     return made(dulo.animate({"orbit", "", "x", "sm"}, n, "globe/region_europe", 1, 0, "spherical")) end,
   "globe/region_africa"},
  {"animate orbit end", function(n)
     return made(dulo.animate({"orbit", "", "x", "sm"}, "globe/region_africa", n, 1, 0, "spherical")) end,
   "globe/region_europe"},
  {"animate material node", function(n)
     return made(dulo.animate({"material", n, "alpha", "sm"}, 1, 1, 1, 0, "linear")) end, "globe/globe_rootNode"},
  {"move target", function(n) dulo.move{n, "globe/region_europe"} return true end, "globe/region_africa"},
  {"move destination", function(n) dulo.move{"globe/region_africa", n} return true end, "globe/region_europe"},
  {"attach camera", function(n) dulo.attach{n, "globe/rcam_lamNode"} return true end, "intro"},
  {"attach node", function(n) dulo.attach{"intro", n} return true end, "globe/rcam_lamNode"},
  {"detach", function(n) dulo.detach{n} return true end, "intro"},
  {"relocate camera", function(n) dulo.relocate{n, "globe/rcam_lamNode", "globe/region_europe"} return true end,
   "intro"},
  {"relocate target", function(n) dulo.relocate{"intro", n, "globe/region_europe"} return true end,
   "globe/rcam_lamNode"},
  {"relocate destination", function(n) dulo.relocate{"intro", "globe/rcam_lamNode", n} return true end,
   "globe/region_europe"},
}

local function phase(suffix)
  utils.warning("names: phase", (suffix:gsub("%z", "NUL")))
  local answers = {}
  for i, case in ipairs(calls) do answers[i] = dump{pcall(case[2], case[3] .. suffix)} end
  for i, case in ipairs(system_calls) do
    local outcome = {}
    dulo.wait(dulo.new_task(function() outcome.answer = case[2](case[3] .. suffix) end))
    answers[#calls + i] = dump(outcome)
  end
  -- The fades end, and play their sounds, in the frames after.
  for _ = 1, 3 do dulo.yield() end
  return answers
end

local unknown, nul = phase("x"), phase("\0x")
utils.warning("names: phases ended")
local compared = 0
local all = {}
for _, case in ipairs(calls) do all[#all + 1] = case end
for _, case in ipairs(system_calls) do all[#all + 1] = case end
for i, case in ipairs(all) do
  local name = case[3]
  local expected = replaced(unknown[i], name .. "x", name .. "\0x")
  if nul[i] ~= expected then
    io.write("differs: ", case[1], ": ", nul[i], " where ", expected, "\n")
  end
  compared = compared + 1
  io.write("name: ", name, "\n")
end
io.write("compared ", compared, "\n")

-- A kind, a widget's name and a curve, with their messages in full.
dulo.wait(dulo.new_task(function() dulo.create_widget(placed{"text\0x", "kind"}) end))
io.write("widget named ", dulo.describe(dulo.create_widget(placed{"container", "c10\0tail"})).name, "\n")
io.write("curve ", select(2, pcall(director.animate_fovy, "main", 45, 1, 0, "linear\0x")), "\n")
io.write("curve ", select(2, pcall(director.animate_fovy, "main", 45, 1, 0, "linearx")), "\n")
)lua";

// The lines of `text` from the line holding `from` to the line holding
// `to` that hold one of `names` (which the log writes escaped).
std::vector<std::string> phase_lines(const std::string& text, const std::string& from, const std::string& to,
                                     const std::vector<std::string>& names)
{
    // Lines keep the order they have in `text`. A line is kept once even when it holds several
    // names, since any_of stops at the first match. Names are found as substrings, so a name
    // inside a longer word also counts.
    std::vector<std::string> lines;
    // `from` must occur in `text`: if find returns npos, substr throws std::out_of_range. If `to`
    // is absent, the length comes out near npos, which substr clips, so the slice runs to the end.
    const std::size_t start = text.find(from);
    // The slice starts at `from` itself rather than at the start of its line, and stops just
    // before `to`. Whatever precedes `to` on its line is read as one last line.
    std::istringstream in(text.substr(start, text.find(to) - start));
    for (std::string line; std::getline(in, line);)
        if (std::any_of(names.begin(), names.end(),
                        [&](const std::string& name) { return line.find(name) != std::string::npos; }))
            lines.push_back(line);
    return lines;
}

// The lines with every run of digits written "#": a handle, a clone's
// random number or a line of the script is not the same in both phases.
std::vector<std::string> without_numbers(const std::vector<std::string>& lines)
{
    // There is one output line for each input line, in the same order, so two results compare line
    // by line; a line with no digits comes out unchanged.
    std::vector<std::string> plain(lines.size());
    // A digit adds '#' only when the text so far does not end in '#', so each run of digits
    // becomes one '#': "task 12 at 305" becomes "task # at #". A '#' already in the line swallows
    // the digits after it in the same way.
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const char c : lines[i])
            if (!std::isdigit(static_cast<unsigned char>(c)))
                plain[i] += c;
            else if (plain[i].empty() || plain[i].back() != '#')
                plain[i] += '#';
    return plain;
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes at at + to.size(), after the inserted text, so a `to` that holds `from`
    // is not replaced again. With `from` "x" and `to` "\0x", restarting at `at` would find the new
    // "x" forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Runs the script that calls every case under both suffixes. It then checks the script's printed
// comparisons, the two phases' error-log lines against each other, and three refusals whose
// messages must carry the NUL.
TEST_F(ProgramTest, ANameWithANulIsANameThatMatchesNothing)
{
    using namespace std::string_literals;
    write_main(names_main);
    EXPECT_EQ(run(), 0);
    const std::string out = out_log();
    const std::string err = err_log();
    // The script prints one "name: " line per case. The 37 module calls in `calls` plus the 28
    // system calls in `system_calls` make 65, so a lower count means the script stopped partway
    // through its comparison loop.
    EXPECT_THAT(out, HasSubstr("compared 65\n"));
    // The script prints "differs: " for each case whose NUL-phase answer is not its "x"-phase
    // answer with NAME.."x" turned into NAME.."\0x".
    EXPECT_THAT(out, Not(HasSubstr("differs: ")));

    // What the two phases wrote to the error log is the same, the one name
    // for the other.
    std::vector<std::string> unknown_names, nul_names;
    // The names are read from the script's output in case order, so the C++ side needs no copy of
    // the case table.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("name: ", 0) == 0) {
            // substr(6) drops the six characters of "name: ", so the line "name: hand" gives
            // "handx" here and "hand\\x00x" on the next line.
            unknown_names.push_back(line.substr(6) + "x");
            // The log writes the NUL as the four characters \x00, so the NUL phase's name is
            // matched in that escaped form. Index i of both vectors is the same case.
            nul_names.push_back(line.substr(6) + "\\x00x");
        }
    // Both forms go into one list so that phase_lines keeps a line from either phase. A name used
    // by several cases, such as "intro", is simply listed more than once.
    std::vector<std::string> names = unknown_names;
    names.insert(names.end(), nul_names.begin(), nul_names.end());
    // The "x" phase's lines run from its own marker to the NUL phase's marker. The script wrote
    // that marker's suffix with the NUL turned into "NUL".
    std::vector<std::string> expected = phase_lines(err, "names: phase x", "names: phase NULx", names);
    // Each "x"-phase line is turned into the line the NUL phase should write. Case order matters
    // where one name ends another: "globe/region_europex", from an earlier case, is rewritten
    // before "europex" is searched for, so that search no longer finds it inside the longer name.
    // A repeated name finds nothing after its first pass.
    for (std::string& line : expected)
        for (std::size_t i = 0; i < unknown_names.size(); ++i)
            line = replaced(line, unknown_names[i], nul_names[i]);
    // The NUL phase's lines end at the script's "names: phases ended" marker. Digits are collapsed
    // on both sides because handles, clone numbers and script lines differ between the phases.
    EXPECT_EQ(without_numbers(phase_lines(err, "names: phase NULx", "names: phases ended", names)),
              without_numbers(expected));
    // Keeps the comparison from being empty: if no line held a name, both sides would be empty and
    // the check above would still pass.
    EXPECT_GT(expected.size(), 20u);

    // A kind and a curve refused as "textx" and "linearx" are, named whole;
    // the widget made under its whole name.
    EXPECT_THAT(err, HasSubstr("Task Error: CreateWidgetCall: invalid type: text\\x00x\n"));
    // The s suffix builds a std::string that keeps the NUL and the bytes after it; a plain char
    // pointer would stop at the NUL and check only for "widget named tk/c10". The underscore
    // starts the suffix that the script's `widget` helper strips as an underscore and digits.
    EXPECT_THAT(out, HasSubstr("widget named tk/c10\0tail_"s));
    // pcall's second result, the error message, is written to standard output unescaped, so here
    // the NUL is raw and the literal again needs the s suffix.
    EXPECT_THAT(out, HasSubstr("curve Interpolation::Manager::create_interpolator: invalid interpolator name: "
                               "linear\0x\n"s));
    // The same message for the NUL-free name, so the two expected lines differ only by the NUL
    // byte inside the name.
    EXPECT_THAT(out, HasSubstr("curve Interpolation::Manager::create_interpolator: invalid interpolator name: "
                               "linearx\n"));
}

} // namespace
