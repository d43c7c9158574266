// The program given odd input, as a new user or a careless script writer
// gives it: each run ends as it must, and none with a crash report.

#include "program_fixture.h"
#include "x_probe.h"

#include "coro/failing_finaliser.h"
#include "support/odd_files.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <X11/keysym.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace fs = boost::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The folders odd input goes into: the install root's package data folder,
// the local and the roaming application-data folders.
struct Folders {
    fs::path data;
    fs::path state;
    fs::path appdata;
};

// Makes the odd input.
using preparation = void (*)(const Folders& folders);

struct OddInput {
    const char* name;
    std::vector<std::string> arguments;
    preparation prepare;
    // main.lua; once it prints "ready", a key is pressed and released when
    // `type_a_key` is set.
    std::string main;
    bool type_a_key;
    // -1: a crash report ends the program.
    int exit_code;
    // Texts in the error log and in the output log, "{data}" and "{appdata}"
    // standing for those folders.
    std::vector<std::string> err;
    std::string out;
};

// Tests name a case by its name alone.
void PrintTo(const OddInput& c, std::ostream* out)
{
    *out << c.name;
}

void config_folder(const Folders& folders)
{
    // A folder takes the place of ogre.cfg in the state folder, so the program finds a path of
    // that name that it cannot read as a file.
    fs::create_directories(folders.state / "ogre.cfg");
}

void config_fifo(const Folders& folders)
{
    fs::create_directories(folders.state);
    ASSERT_EQ(::mkfifo((folders.state / "ogre.cfg").c_str(), 0600), 0);
}

// 500 bytes that are no zip archive, from a fixed sequence.
void damaged_zip(const Folders& folders)
{
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 500; ++i) {
        // Each step multiplies and adds in unsigned 32-bit arithmetic, which wraps, and only the
        // top byte is kept, since the low bits of such a sequence repeat quickly; the same seed
        // gives the same 500 bytes on every run.
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    // Placed among the engine's resource locations, so the expected failure comes from
    // load_location opening zz.zip.
    write_text(folders.data / "ogre" / "common" / "zz.zip", bytes);
}

void main_folder(const Folders& folders)
{
    // The fixture wrote main.lua before this runs, so it is removed first; create_directories
    // would fail on the existing file.
    fs::remove(folders.data / "scripts" / "main.lua");
    fs::create_directories(folders.data / "scripts" / "main.lua");
}

void main_fifo(const Folders& folders)
{
    fs::remove(folders.data / "scripts" / "main.lua");
    make_fifo(folders.data / "scripts" / "main.lua");
}

void scene_fifo(const Folders& folders)
{
    // The globe scene is replaced in place; the expected log then reports it as neither a regular
    // file nor a folder, and start-up ends with status 1.
    const fs::path scene = folders.data / "ogre" / "common" / "100_globe" / "globe" / "globe_test.scene";
    fs::remove(scene);
    make_fifo(scene);
}

// The settings, the achievements' progress and a saved game made by `make`.
template <void (*make)(const fs::path&)>
void player_files(const Folders& folders)
{
    // The save folder must exist before `make` writes zz.vrsav into it.
    fs::create_directories(folders.appdata / "save");
    make(folders.appdata / "settings.cfg");
    make(folders.appdata / "achievements.cfg");
    make(folders.appdata / "save" / "zz.vrsav");
}

// Entries of the resource folders that the engine's own index would follow
// into a loop or twice, or that zziplib cannot open.
void looping_resources(const Folders& folders)
{
    const fs::path common = folders.data / "ogre" / "common";
    make_link_loop(common / "loop.zip");
    // la and lb point at each other, so resolving either fails with "Too many levels of symbolic
    // links", as the expected log lines say.
    fs::create_symlink("lb", common / "la");
    fs::create_symlink("la", common / "lb");
    make_link_loop(common / "200_ui" / "ui" / "auto" / "zzl.png");
    // "up" leads back to the parent of auto, a folder the scan has already entered, which the log
    // reports as a link back.
    fs::create_symlink("..", common / "200_ui" / "ui" / "auto" / "up");
    // A zero-byte archive, which the expected log shows zziplib rejecting as too short.
    write_text(common / "empty.zip", "");
}

void achievements_folder(const Folders& folders)
{
    make_full_folder(folders.appdata / "achievements.cfg");
}

const std::string main_runs = "print('main ran')";
// Each case appends the ignored word and a newline; in WordWithALineBreak the line break is logged
// as the two characters backslash and n, so the forged text stays on the same log line.
const std::string ignored = "(parse_command_line)\tIgnored the command-line word ";

const std::string loops = "\tSkipped {data}/ogre/common/";
const std::string damaged = "\nvrdn: the install is damaged: ";
const std::string damaged_main = damaged + "cannot read {data}/scripts/main.lua: not a regular file\n";
const std::string player_files_main = "print('music ' .. settings.get('music'))\n"
                                      "local emissions = require 'emissions'\n"
                                      "print('saves ' .. #emissions.list_saves())\n"
                                      "print(select(2, pcall(emissions.load_history, 'zz.vrsav')))\n";
// Both player-file cases share these texts; the case table copies them into its vector through
// std::begin and std::end.
const std::string player_files_err[] = {
    "\tNo Achievement file created yet! :: {appdata}/achievements.cfg\n",
    "(list_saves)\tbad file: {appdata}/save/zz.vrsav\n",
};
// Both player-file cases expect the same output: music at 0.5, no listed saves, and load_history's
// error text from pcall.
const std::string player_files_out = "music 0.5\nsaves 0\nbad file: {appdata}/save/zz.vrsav\n";

// Field order follows OddInput: name, arguments, preparation or nullptr, main.lua text, whether a
// key is typed, exit code, error-log texts, output text.
const OddInput odd_inputs[] = {
    {"SwitchGivenAValue", {"--developer=1"}, nullptr, main_runs, false, 0, {ignored + "--developer=1\n"}, "main ran"},
    {"ConfigGivenAValue", {"--config=yes"}, nullptr, main_runs, false, 0, {ignored + "--config=yes\n"}, "main ran"},
    {"AbbreviationGivenAValue", {"--con=x"}, nullptr, main_runs, false, 0, {ignored + "--con=x\n"}, "main ran"},
    {"WordWithALineBreak", {"--developer=\nlogging::warning startup.cpp:1 (x) forged line"}, nullptr, main_runs,
     false, 0, {ignored + "--developer=\\nlogging::warning startup.cpp:1 (x) forged line\n"}, "main ran"},
    {"ConfigurationFileIsAFolder", {}, config_folder, main_runs, false, 0, {}, "main ran"},
    {"ConfigurationFileIsAFifo", {}, config_fifo, main_runs, false, 0, {}, "main ran"},
    {"DamagedZipArchive", {}, damaged_zip, main_runs, false, 0,
     {"(load_location)\tcould not open {data}/ogre/common/zz.zip: "}, "main ran"},
    {"MainScriptIsAFolder", {}, main_folder, "", false, 1, {damaged_main}, ""},
    {"MainScriptIsAFifo", {}, main_fifo, "", false, 1, {damaged_main}, ""},
    {"SceneFileIsAFifo", {}, scene_fifo, main_runs, false, 1,
     {loops + "100_globe/globe/globe_test.scene: not a regular file or folder\n",
      damaged + "Unable to derive resource group for globe/globe_test.scene automatically"},
     ""},
    {"PlayerFilesAreFifos", {}, player_files<make_fifo>, player_files_main, false, 0,
     {std::begin(player_files_err), std::end(player_files_err)}, player_files_out},
    {"PlayerFilesAreLinksToDevZero", {}, player_files<make_link_to_dev_zero>, player_files_main, false, 0,
     {std::begin(player_files_err), std::end(player_files_err)}, player_files_out},
    {"ResourceEntriesLoopOrLinkBack", {}, looping_resources, main_runs, false, 0,
     {loops + "loop.zip: Too many levels of symbolic links\n", loops + "la: Too many levels of symbolic links\n",
      loops + "lb: Too many levels of symbolic links\n",
      loops + "200_ui/ui/auto/zzl.png: Too many levels of symbolic links\n",
      loops + "200_ui/ui/auto/up: a link back into the folders already scanned\n",
      "(load_location)\tcould not open {data}/ogre/common/empty.zip: "
      "zip-file {data}/ogre/common/empty.zip too short\n"},
     "main ran"},
    {"AchievementsFileIsAFolder", {}, achievements_folder,
     "achievements_lua.register_achievement('a')\n"
     "local announcer = dulo.get_achievement_manager_handle()\n"
     "achievements_lua.trigger_achievement('a')\n"
     "dulo.wait_on2(announcer)\n"
     "local temporary = io.open(os.getenv('XDG_DATA_HOME') .. '/vrdn/achievements.tmp')\n"
     "print(temporary and 'a temporary is left' or 'no temporary')\n",
     false, 0, {"\tUnable to replace Achievement file :: {appdata}/achievements.cfg :: "}, "no temporary\n"},
    {"FinaliserFailsWhileAKeyEventIsDelivered", {}, nullptr,
     failing_finaliser_lua() + "local device = dulo.create_device()\n"
                                          "local parked = park_and_trap(function() dulo.wait_on2(device) end)\n"
                                          "print('ready') io.stdout:flush()\n"
                                          "dulo.wait(parked)\n"
                                          "print('the program goes on, woke: ' .. tostring(woke))\n",
     true, 0, {": finaliser failed\n"}, "the program goes on, woke: false\n"},
};

class OddInputTest : public ProgramTest, public ::testing::WithParamInterface<OddInput> {
protected:
    // The application-data folders are the test program's: what a case
    // made there goes.
    ~OddInputTest() override
    {
        // These are every path the preparations create in the state and appdata folders;
        // remove_all is needed because some cases make them folders.
        for (const fs::path& made : {state() / "ogre.cfg", appdata() / "settings.cfg", appdata() / "achievements.cfg",
                                     appdata() / "save" / "zz.vrsav"}) {
            // The error_code overload keeps a missing path from throwing inside the destructor.
            boost::system::error_code ignored_error;
            fs::remove_all(made, ignored_error);
        }
    }

    // The program's exit code after the run that the case asks for.
    int run_case(const OddInput& c)
    {
        // Without a key to type, the run simply goes on until the program exits.
        if (!c.type_a_key)
            return run(c.arguments);
        XProbe x;
        const unsigned long window = start_window(x, "ready\n", c.arguments);
        // Zero means no window came up after "ready"; -2 matches no case's exit code, so the
        // test's EXPECT_EQ fails.
        if (window == 0)
            return -2;
        // An Escape press and release after "ready"; in FinaliserFailsWhileAKeyEventIsDelivered
        // this is the event the device wait receives.
        x.key(window, XK_Escape, true);
        x.key(window, XK_Escape, false);
        return finish();
    }
};

// `text` with the folders in place of their marks.
std::string with_folders(std::string text, const Folders& folders)
{
    // Pointers to the paths avoid copying them. For example, with data at /tmp/d,
    // "{data}/scripts/main.lua" becomes "/tmp/d/scripts/main.lua", and every occurrence of each
    // mark is replaced.
    for (const auto& [mark, folder] : {std::pair{"{data}", &folders.data}, std::pair{"{appdata}", &folders.appdata}})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, std::strlen(mark), folder->string());
    return text;
}

} // namespace

TEST_P(OddInputTest, EndsAsItMust)
{
    const OddInput& c = GetParam();
    const Folders folders{data(), state(), appdata()};
    // The script is written before the preparation runs, so preparations that replace main.lua act
    // on the script just written.
    write_main(c.main);
    if (c.prepare)
        c.prepare(folders);
    EXPECT_EQ(run_case(c), c.exit_code);
    // The error log is read once, after the run, and every check below searches that one text.
    const std::string err = err_log();
    for (const std::string& text : c.err)
        EXPECT_THAT(err, HasSubstr(with_folders(text, folders)));
    // A crash report is the expected ending only for exit code -1, so only then may "uncaught"
    // appear.
    if (c.exit_code != -1) {
        EXPECT_THAT(err, Not(HasSubstr("uncaught")));
    }
    // "PANIC" is rejected whatever the exit code.
    EXPECT_THAT(err, Not(HasSubstr("PANIC")));
    // HasSubstr with an empty text always matches, so cases whose out is "" check nothing in the
    // output log.
    EXPECT_THAT(out_log(), HasSubstr(with_folders(c.out, folders)));
}

// Each case's name becomes the test's name, so names must be distinct and usable as identifiers,
// as all the listed ones are.
INSTANTIATE_TEST_SUITE_P(Program, OddInputTest, ::testing::ValuesIn(odd_inputs),
                         [](const ::testing::TestParamInfo<OddInput>& info) { return info.param.name; });
