// The program itself, started on the test command's Xvfb.

#include "program_fixture.h"
#include "screen_measures.h"
#include "solid_png.h"
#include "x_probe.h"

#include "frontend/programs/table_rows.h"
#include "os/read_file.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <X11/keysym.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = boost::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

bool is_black(std::uint32_t pixel)
{
    return (pixel & 0xffffff) == 0;
}

bool all_black(const std::vector<std::uint32_t>& pixels)
{
    return std::all_of(pixels.begin(), pixels.end(), is_black);
}

bool no_black(const std::vector<std::uint32_t>& pixels)
{
    return std::none_of(pixels.begin(), pixels.end(), is_black);
}

// The pixels of a PNG file as 0xRRGGBB (alpha in the top byte), row by row;
// empty when it cannot be read.
XProbe::image read_png(const fs::path& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    XProbe::image image;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return image;
    png.format = PNG_FORMAT_BGRA;
    image.pixels.resize(PNG_IMAGE_SIZE(png) / 4);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        image.pixels.clear();
        return image;
    }
    image.width = int(png.width);
    image.height = int(png.height);
    return image;
}

// Pixels of the logo's green in a window image.
std::size_t logo_pixels(const XProbe::image& shot)
{
    std::size_t count = 0;
    for (const std::uint32_t pixel : shot.pixels) {
        const unsigned r = (pixel >> 16) & 0xff;
        const unsigned g = (pixel >> 8) & 0xff;
        const unsigned b = pixel & 0xff;
        if (g > 100 && g > r + 60 && g > b + 40)
            ++count;
    }
    return count;
}

} // namespace

TEST_F(ProgramTest, RunsMainAndEndsWithItsLastTask)
{
    write_main("print('main ran, version ' .. package_version)");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(err_log(), StartsWith("Verdantis 1.0.2\n"));
    EXPECT_THAT(out_log(), HasSubstr("main ran, version 1.0.2\n"));
    // The defaults pass the check, so no configuration file is written.
    EXPECT_FALSE(fs::exists(state() / "ogre.cfg"));
}

// The demo's own main.lua, left to play by itself, plays its turns and ends.
TEST_F(ProgramTest, RunsTheDemoAndShutsDownCleanly)
{
    ::setenv("VRDN_DEMO_UNATTENDED", "1", 1);
    EXPECT_EQ(run(), 0);
    ::unsetenv("VRDN_DEMO_UNATTENDED");
    EXPECT_THAT(out_log(), HasSubstr("The demo ends: unattended\n"));
    EXPECT_THAT(err_log(), Not(HasSubstr("Task Error")));
    EXPECT_THAT(err_log(), Not(HasSubstr("uncaught")));
}

// Every row of the scripts' table is open when main.lua starts.
TEST_F(ProgramTest, MainFindsEveryRowOfTheScriptTable)
{
    std::string main = "local reachable = loadstring('" + std::string(reachable_check) + "')\nlocal missing = {}\n";
    for (const std::string& name : table_names(true))
        main += "if not reachable('" + name + "') then missing[#missing + 1] = '" + name + "' end\n";
    main += "print('missing: ' .. table.concat(missing, ' '))\n";
    write_main(main);
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("missing: \n"));
}

// No system call of the program registers itself outside the table.
TEST_F(ProgramTest, ProgramsSystemCallsAreThoseOfTheTable)
{
    write_main("print('calls: ' .. loadstring([[" + std::string(system_call_names) + "]])() .. '|')\n");
    EXPECT_EQ(run(), 0);
    const std::string out = out_log();
    const std::size_t start = out.find("calls: ");
    ASSERT_NE(start, std::string::npos) << out;
    const std::size_t end = out.find('|', start);
    expect_calls_named_by_the_table(out.substr(start + 7, end - start - 7), true);
}

TEST_F(ProgramTest, FailedTaskIsReportedAndTheOthersGoOn)
{
    write_main("dulo.new_task(function() dulo.delay(0.2) print('the other task ended') end)\n"
               "error('main gave up')\n");
    EXPECT_EQ(run(), 0);
    const std::string err = err_log();
    EXPECT_THAT(err, HasSubstr("Task Error: [string \"main.lua\"]:2: main gave up\nstack traceback:\n"));
    EXPECT_THAT(out_log(), HasSubstr("the other task ended\n"));
}

// Globals whose finalisers call the modules run at exit while every object
// those modules work on still exists, and the program ends as its scripts
// did.
TEST_F(ProgramTest, FinalisersAtExitStillReachTheModules)
{
    write_main(R"lua(
local w = dulo.create_widget({'image', 'box', base = 'ui/auto/Box_Black', w = 40, h = 30,
                              x = {0, 0, 0, 100}, y = {0, 0, 0, 100}})
local fade = toolkit.animate(w, 'alpha', 1, 10, 0, 'linear', 0)
local calls = {
  is_hidden = function() return toolkit.is_hidden(w) end,
  animate = function() return toolkit.animate(w, 'alpha', 0, 10, 0, 'linear', 1) end,
  activate_satellite = function() director.activate_satellite(true) end,
  tagged_nodes = function() return utils.tagged_nodes('globe', {'globe'}) end,
  stop_anims = function() return interpolation.stop_anims({{fade}}, true) end,
}
for name, call in pairs(calls) do
  local finalised = newproxy(true)
  getmetatable(finalised).__gc = function()
    local ok, failure = pcall(call)
    print(name .. ' at exit: ' .. (ok and 'answered' or tostring(failure)))
  end
  _G['finalised_' .. name] = finalised
end
)lua");
    EXPECT_EQ(run(), 0);
    for (const char* name : {"is_hidden", "animate", "activate_satellite", "tagged_nodes", "stop_anims"})
        EXPECT_THAT(out_log(), HasSubstr(std::string(name) + " at exit: answered\n"));
    EXPECT_THAT(err_log(), Not(HasSubstr("Task Error")));
}

// Script timers wake on the frame signal; the achievements store announces
// after the pass, saves in the data folder and reads the file at the next start.
TEST_F(ProgramTest, TimersAndAchievementsReachTheScripts)
{
    write_main("dulo.wait_on2(dulo.create_timer(0))\n"
               "achievements_lua.register_achievement('won')\n"
               "local announcer = dulo.get_achievement_manager_handle()\n"
               "achievements_lua.trigger_achievement('won')\n"
               "print('announced ' .. dulo.wait_on2(announcer)[1].signal)\n");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("announced won\n"));
    EXPECT_EQ(read_text(appdata() / "achievements.cfg"), "won=1\n");

    write_main("achievements_lua.register_achievement('won')\n"
               "print('unlocked ' .. tostring(achievements_lua.is_unlocked('won')))\n");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("unlocked true\n"));
    // The later tests of this process start without achievements.
    fs::remove(appdata() / "achievements.cfg");
}

TEST_F(ProgramTest, CommandLineWordsThatAreNotSwitchesAreIgnored)
{
    write_main("");
    EXPECT_EQ(run({"--bogus", "--developer", "word"}), 0);
    EXPECT_THAT(err_log(), StartsWith("Verdantis 1.0.2\n"));
}

TEST_F(ProgramTest, MissingMainScriptFails)
{
    fs::remove(data() / "scripts" / "main.lua");
    EXPECT_EQ(run(), 1);
    EXPECT_THAT(err_log(), HasSubstr("\nvrdn: the install is damaged: cannot read " +
                                     (data() / "scripts" / "main.lua").string() + ": No such file or directory\n"));
}

TEST_F(ProgramTest, InvalidStoredConfigurationIsReplacedByTheDefaults)
{
    fs::create_directories(state());
    write_text(state() / "ogre.cfg", "Render System=OpenGL Rendering Subsystem\n\n"
                                     "[OpenGL Rendering Subsystem]\n"
                                     "FSAA=99\nFull Screen=Yes\nVSync=Yes\nVideo Mode=1600 x 1200\n");
    write_main("print('fsaa ' .. ogresettings.getfsaa().current)");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(err_log(), HasSubstr("::: Ogre option : FSAA set to invalid value of : 99\n"));
    EXPECT_THAT(out_log(), HasSubstr("fsaa 0\n"));
    EXPECT_THAT(read_text(state() / "ogre.cfg"), HasSubstr("FSAA=0"));

    // The saved replacement passes the check at the next start.
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(err_log(), Not(HasSubstr(":::")));
}

TEST_F(ProgramTest, OgresettingsListsChangesAndSaves)
{
    write_main("local modes = ogresettings.getresolution()\n"
               "local narrow, listed = 0, false\n"
               "for _, mode in ipairs(modes) do\n"
               "  if tonumber(mode:match('^(%d+)')) < 1024 then narrow = narrow + 1 end\n"
               "  if mode == modes.current then listed = true end\n"
               "end\n"
               "print('narrow ' .. narrow .. ' listed ' .. tostring(listed))\n"
               "print('full screen ' .. ogresettings.getfullscreen().current)\n"
               "ogresettings.setfsaa(4)\n"
               "print('stored ' .. ogresettings.getfsaa().current)\n"
               "print('no argument ' .. tostring(pcall(ogresettings.setfsaa)))\n"
               "ogresettings.save()\n");
    EXPECT_EQ(run(), 0);
    const std::string out = out_log();
    EXPECT_THAT(out, HasSubstr("narrow 0 listed true\n"));
    EXPECT_THAT(out, HasSubstr("full screen Yes\n"));
    EXPECT_THAT(out, HasSubstr("stored 4\n"));
    EXPECT_THAT(out, HasSubstr("no argument false\n"));
    EXPECT_THAT(read_text(state() / "ogre.cfg"), HasSubstr("FSAA=4"));
}

// What a script stores in the rendering configuration, the next start reads
// back: a value past the reader's limit is refused and leaves the file
// readable, and one that fills the file to the limit is saved whole and read
// (where the check finds it is no FSAA level).
TEST_F(ProgramTest, RenderingConfigurationComesBackWithinTheFilesLimit)
{
    write_main("ogresettings.setfsaa(4)\n"
               "ogresettings.setfsaa(string.rep('x', 1048576))\n"
               "ogresettings.save()\n");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(err_log(),
                HasSubstr("(set_option)\tRefused a value past the size limit of the file for option: FSAA: " +
                          std::string(128, 'x') + "\xe2\x80\xa6" + std::string(128, 'x') + " (1048576 bytes)\n"));
    // A start over a stored configuration may show other values than the
    // first start did ("Display Frequency"): the file is measured as such a
    // start saves it.
    write_main("ogresettings.save()\n");
    EXPECT_EQ(run(), 0);
    const fs::path file = state() / "ogre.cfg";
    const std::size_t longest = os::text_file_limit - fs::file_size(file) + 1;
    write_main("print('fsaa ' .. ogresettings.getfsaa().current)\n"
               "ogresettings.setfsaa(string.rep('x', " + std::to_string(longest) + "))\n"
               "ogresettings.save()\n");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(out_log(), HasSubstr("fsaa 4\n"));
    EXPECT_THAT(err_log(), Not(HasSubstr("Refused")));
    EXPECT_EQ(fs::file_size(file), os::text_file_limit);
    write_main("");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(err_log(), HasSubstr("::: Ogre option : FSAA set to invalid value of : xxx"));
    EXPECT_THAT(err_log(), Not(HasSubstr("Rendering configuration not read")));
}

TEST_F(ProgramTest, InvalidTextureQualityLoadsTheMediumSet)
{
    fs::create_directories(appdata());
    write_text(appdata() / "settings.cfg", "texture_quality=ultra\n");
    write_main("");
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(err_log(), HasSubstr("(load_assets)\tInvalid texture quality: ultra. Valid values are low, "
                                     "medium, high. Defaulting to medium.\n"));
}

TEST_F(ProgramTest, KeyboardDeviceWakesItsTaskOnKeyReleases)
{
    write_main("local device = dulo.create_device()\n"
               "print('waiting') io.stdout:flush()\n"
               "local seen = {}\n"
               "while #seen < 4 do\n"
               "  for _, event in ipairs(dulo.wait_on2(device)) do seen[#seen + 1] = '<' .. event.signal .. '>' end\n"
               "end\n"
               "print(table.concat(seen, ' '))\n");
    XProbe x;
    const unsigned long window = start_window(x, "waiting\n");
    ASSERT_NE(window, 0u);
    x.key(window, XK_Escape, true);
    x.key(window, XK_Escape, false);
    x.key(window, XK_Control_L, true);
    x.key(window, XK_v, true, true);
    x.key(window, XK_v, false, true);
    x.key(window, XK_Control_L, false, true);
    x.key(window, XK_v, true);
    x.key(window, XK_v, false);
    EXPECT_EQ(finish(), 0);
    EXPECT_THAT(out_log(), HasSubstr("<exit> <paste> <> <>\n"));
}

// Large images make the default group take a while to prepare.
class SlowLoadingTest : public ProgramTest {
protected:
    SlowLoadingTest()
    {
        fs::create_directories(data() / "ogre" / "common" / "slow");
        for (int i = 0; i < 3; ++i)
            write_solid_png(data() / "ogre" / "common" / "slow" / ("slow" + std::to_string(i) + ".png"), 4096, 40);
    }
};

TEST_F(SlowLoadingTest, LoadingScreenShowsTheLogo)
{
    write_main("");
    XProbe x;
    const unsigned long window = start_window(x, "");
    ASSERT_NE(window, 0u);
    // The middle third of the screen, where the logo sits.
    std::size_t most = 0;
    while (running() && most < 10000)
        most = std::max(most, logo_pixels(x.capture(window, 1600 / 3, 1200 / 3, 1600 / 3, 1200 / 3)));
    EXPECT_GE(most, 10000u);
    EXPECT_EQ(finish(), 0);
}

TEST_F(SlowLoadingTest, ClosingTheWindowWhileLoadingEndsBeforeAnyScript)
{
    write_main("print('main ran')");
    XProbe x;
    const unsigned long window = start_window(x, "");
    ASSERT_NE(window, 0u);
    x.close(window);
    EXPECT_EQ(finish(), 0);
    EXPECT_THAT(err_log(), HasSubstr("(load_assets)\tShutdown during: "));
    EXPECT_THAT(out_log(), Not(HasSubstr("main ran")));
}

// Material scripts long enough to keep the loading screen rendering while
// they are parsed: the two share the engine's lists of passes, which have no
// locks, and a start that worked on them from two threads at once corrupted
// the heap in most starts. A few starts, each to its normal end.
TEST_F(ProgramTest, LongMaterialScriptsLoadBehindTheLoadingScreen)
{
    std::string script;
    for (int i = 0; i < 20000; ++i)
        script += "material long/" + std::to_string(i) + "\n{\n technique\n {\n  pass\n  {\n  }\n }\n}\n";
    fs::create_directories(data() / "ogre" / "common" / "long");
    write_text(data() / "ogre" / "common" / "long" / "long.material", script);
    write_main("print('main ran')");
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(run(), 0);
        EXPECT_THAT(out_log(), HasSubstr("main ran\n"));
    }
}

TEST_F(ProgramTest, ClosingTheWindowEndsTheProgram)
{
    write_main("print('running') io.stdout:flush()\n"
               "while true do dulo.yield() end\n");
    XProbe x;
    const unsigned long window = start_window(x, "running\n");
    ASSERT_NE(window, 0u);
    x.close(window);
    EXPECT_EQ(finish(), 0);
    EXPECT_THAT(err_log(), Not(HasSubstr("uncaught")));
}

// F12 saves what the window shows: the developer console, just as it starts
// to slide away (while shown, the console takes every key but its toggle).
TEST_F(ProgramTest, F12SavesAScreenshotAndClicksOnEmptyScreenSetTheCursor)
{
    write_main("print('running') io.stdout:flush()\n"
               "while true do dulo.yield() end\n");
    XProbe x;
    const unsigned long window = start_window(x, "running\n", {"--developer"});
    ASSERT_NE(window, 0u);
    x.key(window, XK_grave, true);
    x.key(window, XK_grave, false);
    // The console's panel covers the strip at the top, where the sky shows a
    // few stars on black without it.
    ASSERT_TRUE(wait_until([&] {
        const std::vector<std::uint32_t> strip = x.capture(window, 0, 0, 640, 40).pixels;
        return !strip.empty() && no_black(strip);
    }));
    x.key(window, XK_grave, true);
    x.key(window, XK_grave, false);
    x.key(window, XK_F12, true);
    x.key(window, XK_F12, false);
    x.button(window, 20, 20, true);
    x.button(window, 20, 20, false);
    const fs::path folder = state() / "screenshots";
    std::vector<fs::path> shots;
    EXPECT_TRUE(wait_until([&] {
        shots.clear();
        boost::system::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; ++entry)
            shots.push_back(entry->path());
        return !shots.empty();
    }));
    x.close(window);
    EXPECT_EQ(finish(), 0);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_THAT(shots[0].filename().string(), StartsWith("screenshot_"));
    const XProbe::image shot = read_png(shots[0]);
    EXPECT_EQ(shot.width, 1600);
    EXPECT_EQ(shot.height, 1200);
    EXPECT_FALSE(all_black(shot.pixels));
    EXPECT_THAT(err_log(), HasSubstr("\tOI!\n"));
    EXPECT_THAT(err_log(), Not(HasSubstr("mouse cu")));
}

namespace {

// Where the demo said its widgets lie, in pixels of a 1600 x 1200 window:
// its lines "Widget <label> at <x> <y> size <w> <h>" give fractions of the
// window's width (x) and height (y, w, h).
struct rectangle {
    int left, top, width, height;
};

std::map<std::string, rectangle> demo_widgets(const std::string& out)
{
    std::map<std::string, rectangle> widgets;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        char label[32];
        double x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(line.c_str(), "Widget %31s at %lf %lf size %lf %lf", label, &x, &y, &w, &h) == 5)
            widgets[label] = {int(x * 1600), int(y * 1200), int(w * 1200), int(h * 1200)};
    }
    return widgets;
}

// The year of the last "Year <year>: ..." line.
int last_year(const std::string& out)
{
    const std::size_t at = out.rfind("Year ");
    return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + 5);
}

// The README's example of a widget, as the README has it: the lines of its
// code block that make the widget, and the lines that wait on it.
struct readme_example {
    std::string making, waiting;
};

readme_example widget_example_of_the_readme()
{
    std::istringstream lines(read_text(fs::path(VRDN_TEST_SOURCE_DIR) / ".." / ".." / ".." / "README.md"));
    readme_example example;
    bool in_block = false, waiting = false;
    for (std::string line; std::getline(lines, line);) {
        if (!in_block) {
            in_block = line.find("a script puts a widget on screen") != std::string::npos;
            continue;
        }
        if (line.empty() && example.making.empty())
            continue;
        if (line.rfind("    ", 0) != 0)
            break;
        waiting = waiting || line.find("wait_on2") != std::string::npos;
        (waiting ? example.waiting : example.making) += line.substr(4) + "\n";
    }
    return example;
}

} // namespace

// A script writer who copies the README's example sees its caption: the
// button differs from one made alike with no text.
TEST_F(ProgramTest, ReadmeWidgetExampleShowsItsCaption)
{
    const readme_example example = widget_example_of_the_readme();
    ASSERT_THAT(example.making, HasSubstr("dulo.create_widget{"));
    ASSERT_THAT(example.waiting, HasSubstr("wait_on2(go)"));
    write_main(example.making +
               "local plain = dulo.create_widget{'button', 'plain', base = 'ui/auto/button', font_size = 24,\n"
               "                                 x = {0.5, 0, 0.25, 0}, y = {1, 0, 1, -80}}\n"
               "for label, h in pairs{go = go, plain = plain} do\n"
               "  local d = dulo.describe(h)\n"
               "  print(string.format('Widget %s at %.6f %.6f size %.6f %.6f', label, d.x, d.y, d.w, d.h))\n"
               "end\n"
               "print('shown') io.stdout:flush()\n" +
               example.waiting);
    XProbe x;
    const unsigned long window = start_window(x, "shown\n");
    ASSERT_NE(window, 0u);
    const std::map<std::string, rectangle> widgets = demo_widgets(out_log());
    ASSERT_EQ(widgets.size(), 2u) << out_log();
    const rectangle go = widgets.at("go"), plain = widgets.at("plain");
    ASSERT_EQ(go.width, plain.width);
    ASSERT_EQ(go.height, plain.height);
    ASSERT_GT(go.width * go.height, 0);
    // Both faces show once a frame has been rendered after them; the caption
    // then changes a part of the example's face.
    std::size_t caption = 0;
    wait_until([&] {
        const XProbe::image with_text = x.capture(window, go.left, go.top, go.width, go.height);
        const XProbe::image without = x.capture(window, plain.left, plain.top, plain.width, plain.height);
        caption = changed_pixels(with_text, without, 64);
        return !all_black(without.pixels) && caption > 20;
    });
    EXPECT_GT(caption, 20u);
    x.close(window);
    EXPECT_EQ(finish(), 0);
}

// The demo's screen: its widgets show, a click on "Next turn" plays a
// five-year turn, Escape ends it.
TEST_F(ProgramTest, DemoScreenPlaysATurnOnAClickAndEndsOnEscape)
{
    XProbe x;
    const unsigned long window = start_window(x, "The screen is ready\n");
    ASSERT_NE(window, 0u);
    const std::map<std::string, rectangle> widgets = demo_widgets(out_log());
    ASSERT_EQ(widgets.size(), 5u) << out_log();
    // The window shows the widgets once a frame has been rendered after them.
    XProbe::image shot;
    wait_until([&] {
        shot = x.capture(window, 0, 0, 1600, 1200);
        return !shot.pixels.empty() && !all_black(shot.pixels);
    });
    ASSERT_EQ(shot.pixels.size(), 1600u * 1200u);
    EXPECT_FALSE(all_black(shot.pixels));
    const auto at = [&shot](int px, int py) { return shot.pixels[std::size_t(py) * 1600 + std::size_t(px)] & 0xffffff; };
    for (const char* label : {"next", "card1", "card2", "card3"}) {
        SCOPED_TRACE(label);
        const rectangle r = widgets.at(label);
        const int middle = r.top + r.height / 2;
        EXPECT_NE(at(r.left + r.width / 2, middle), at(r.left - 4, middle));
    }

    const int year = last_year(out_log());
    const rectangle next = widgets.at("next");
    // A move and a click sent together, as a quick hand gives them, mostly
    // fall into one poll: the click reaches the button that the pointer has
    // just reached.
    const int middle_x = next.left + next.width / 2;
    const int middle_y = next.top + next.height / 2;
    x.button(window, middle_x, middle_y, true);
    x.button(window, middle_x, middle_y, false);
    EXPECT_TRUE(wait_for_output("Year " + std::to_string(year + 5) + ":")) << out_log();
    x.key(window, XK_Escape, true);
    x.key(window, XK_Escape, false);
    EXPECT_EQ(finish(), 0);
    EXPECT_THAT(out_log(), HasSubstr("The demo ends: Escape\n"));
}
