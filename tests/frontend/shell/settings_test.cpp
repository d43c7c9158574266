#include "frontend/shell/settings.h"
#include "frontend/shell/settings_module.h"
#include "os/read_file.h"
#include "support/odd_files.h"
#include "support/test_support.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/wait.h>

namespace fs = boost::filesystem;

namespace {

const char* const saved_defaults = "finished_missions=\nmusic=0.5\nscores=\nsound=0.8\ntexture_quality=high\n"
                                   "viewed_intros=\nviewed_tips=\nwon_missions=\n";

// A Lua state with the module, a fresh folder for the settings file, an
// empty store and the warning lines gathered.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        reset();
        fs::create_directories(folder.base());
        luaL_openlibs(L);
        luaopen_settings(L);
    }
    ~SettingsTest() override
    {
        lua_close(L);
        reset();
    }

    static void reset()
    {
        settings::path.clear();
        settings::variables.clear();
        settings::loaded = false;
    }

    fs::path file(const char* name = "settings.cfg") const { return folder.base() / name; }

    void init(const std::string& content)
    {
        write_text(file(), content);
        settings::init_settings(file());
    }

    // Runs a chunk; returns its error message, empty when it ran through.
    std::string lua(const std::string& code)
    {
        if (luaL_dostring(L, code.c_str()) == 0)
            return std::string();
        std::string message = lua_tostring(L, -1);
        lua_pop(L, 1);
        return message;
    }

    // settings.get(key) as written in Lua; "<none>" when it gives no result.
    std::string get(const std::string& key)
    {
        const int top = lua_gettop(L);
        EXPECT_EQ(luaL_dostring(L, ("return settings.get(" + key + ")").c_str()), 0);
        std::string value = lua_gettop(L) == top ? "<none>" : lua_tostring(L, -1);
        lua_settop(L, top);
        return value;
    }

    ScopedFolder folder{"VRDN_SETTINGS_TEST"};
    ClogCapture log;
    lua_State* L = luaL_newstate();
};

} // namespace

TEST_F(SettingsTest, MissingFileGivesTheDefaults)
{
    settings::init_settings(file());
    EXPECT_TRUE(settings::loaded);
    EXPECT_EQ(settings::variables.size(), 8u);
    EXPECT_EQ(get("'music'"), "0.5");
    EXPECT_EQ(get("'sound'"), "0.8");
    EXPECT_EQ(get("'texture_quality'"), "high");
    EXPECT_EQ(get("'scores'"), "");
    EXPECT_EQ(log.text(), "");
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsTest, FileValuesCommentsAndUnknownKeys)
{
    init("music = 0.3   # quiet\ncolour=blue\n\nscores=a=b\nviewed_tips=  x y  \n[audio]\nsound=0.1\n");
    EXPECT_EQ(get("'music'"), "0.3");
    EXPECT_EQ(get("'colour'"), "<none>");
    EXPECT_EQ(get("'scores'"), "a=b");
    EXPECT_EQ(get("'viewed_tips'"), "x y");
    // Keys under a section name are other keys.
    EXPECT_EQ(get("'sound'"), "0.8");
    EXPECT_EQ(log.text(), "");

    write_text(file(), "music = 0.3   # quiet\ncolour=blue\n");
    reset();
    settings::init_settings(file());
    EXPECT_EQ(lua("settings.save()"), "");
    EXPECT_EQ(read_text(file()), "finished_missions=\nmusic=0.3\nscores=\nsound=0.8\ntexture_quality=high\n"
                                 "viewed_intros=\nviewed_tips=\nwon_missions=\n");
    EXPECT_FALSE(fs::exists(file("settings.tmp")));
}

TEST_F(SettingsTest, UnparsableFileIsMovedAside)
{
    write_text(file("settings.corrupt"), "older");
    const struct {
        std::string content;
        const char* music;
        const char* sound;
        const char* scores;
        std::string shows; // in the warning
    } cases[] = {
        {"music=0.1\njust a key\n", "0.5", "0.8", "", "invalid line 'just a key'\n"},
        // The values read before the repeated key stay.
        {"music=0.1\nsound=0.2\nsound=0.3\nscores=9\n", "0.1", "0.2", "", "sound"},
        // The line is quoted once, its ends and its whole length kept.
        {"x\\y\tz" + std::string(1000, 'L') + "\n", "0.5", "0.8", "",
         "invalid line 'x\\\\y\\tz" + std::string(121, 'L') + "\xe2\x80\xa6" + std::string(128, 'L') +
             " (1005 bytes)'\n"},
    };
    for (const auto& c : cases) {
        reset();
        ClogCapture warnings;
        init(c.content);
        const std::string text = warnings.text();
        EXPECT_NE(text.find("(init_settings)\tException thrown whilst loading general settings: "), std::string::npos)
            << text;
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(read_text(file("settings.corrupt")), c.content);
        EXPECT_TRUE(settings::loaded);
        EXPECT_EQ(settings::variables.size(), 8u);
        EXPECT_EQ(get("'music'"), c.music) << c.content;
        EXPECT_EQ(get("'sound'"), c.sound) << c.content;
        EXPECT_EQ(get("'scores'"), c.scores) << c.content;
    }
}

class OddSettingsFile : public SettingsTest, public ::testing::WithParamInterface<OddFile> {};

// What is not a regular file cannot be opened: the defaults, without a
// warning, and the thing stays where it is. Read with a time limit.
TEST_P(OddSettingsFile, GivesTheDefaults)
{
    GetParam().make(file());
    const auto result = result_within(30, [this] {
        settings::init_settings(file());
        return log.text() + "|" + std::to_string(settings::loaded) + "|" + get("'music'") + "|" +
               get("'texture_quality'") + "|" + std::to_string(settings::variables.size());
    });
    EXPECT_EQ(result, "|1|0.5|high|8");
    EXPECT_FALSE(fs::exists(file("settings.corrupt")));
    EXPECT_TRUE(fs::is_symlink(file()) || fs::exists(file()));
}

INSTANTIATE_TEST_SUITE_P(Outside, OddSettingsFile, ::testing::ValuesIn(odd_files),
                         [](const ::testing::TestParamInfo<OddFile>& info) { return info.param.name; });

// A file past the limit is damaged: moved aside with the warning, whatever
// it holds, and the defaults stand.
TEST_F(SettingsTest, FileTooLargeIsMovedAside)
{
    const std::string content = "music=0.3\n#" + std::string(os::text_file_limit, 'x') + "\n";
    init(content);
    const std::string text = log.text();
    EXPECT_NE(text.find("(init_settings)\tException thrown whilst loading general settings: the file holds more "
                        "than 1048576 bytes\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(get("'music'"), "0.5");
    EXPECT_EQ(read_text(file("settings.corrupt")), content);
}

TEST_F(SettingsTest, CorruptFileThatCannotBeMovedAsideStillGivesTheStore)
{
    // A folder with content stands at the ".corrupt" name.
    fs::create_directories(file("settings.corrupt") / "x");
    const char* const content = "music=0.1\nsound=0.2\nsound=0.3\n";
    init(content);
    const std::string text = log.text();
    EXPECT_NE(text.find("(init_settings)\tException thrown whilst loading general settings: "), std::string::npos)
        << text;
    EXPECT_NE(text.find("(init_settings)\tException thrown whilst renaming corrupt settings file: "),
              std::string::npos)
        << text;
    EXPECT_EQ(read_text(file()), content);
    EXPECT_TRUE(settings::loaded);
    EXPECT_EQ(settings::variables.size(), 8u);
    EXPECT_EQ(get("'music'"), "0.1");
    EXPECT_EQ(get("'sound'"), "0.2");
    EXPECT_EQ(get("'texture_quality'"), "high");
}

TEST_F(SettingsTest, TextFromAStreamIsReadAsTheNamedFile)
{
    std::istringstream good("music=0.2\n");
    settings::init_settings(file(), good);
    EXPECT_EQ(settings::path, file());
    EXPECT_TRUE(settings::loaded);
    EXPECT_EQ(settings::variables.size(), 8u);
    EXPECT_EQ(get("'music'"), "0.2");
    EXPECT_EQ(log.text(), "");

    // A text that cannot be parsed moves the named file aside.
    reset();
    write_text(file(), "on disk");
    std::istringstream bad("just a key\n");
    settings::init_settings(file(), bad);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(read_text(file("settings.corrupt")), "on disk");
    EXPECT_EQ(get("'music'"), "0.5");
    EXPECT_NE(log.text().find("(init_settings)\tException thrown whilst loading general settings: "),
              std::string::npos)
        << log.text();
}

TEST_F(SettingsTest, EmptyPathAndTextureQuality)
{
    EXPECT_EQ(settings::get_texture_quality(), "");
    EXPECT_NE(log.text().find("(get_texture_quality)\tSettings not loaded :: Unable to access setting: "
                              "texture_quality\n"),
              std::string::npos)
        << log.text();

    settings::init_settings(fs::path());
    EXPECT_NE(log.text().find("(init_settings)\tAudio settings not initialised\n"), std::string::npos);
    EXPECT_FALSE(settings::loaded);
    EXPECT_TRUE(settings::variables.empty());

    init("texture_quality=ultra\n");
    EXPECT_EQ(settings::get_texture_quality(), "ultra");
}

TEST_F(SettingsTest, SetTakesStringsAndNumbersOfKnownKeys)
{
    settings::init_settings(file());
    const struct {
        const char* call;
        const char* music;
    } cases[] = {
        {"settings.set('music', 0.25)", "0.25"},
        {"settings.set('music', 1)", "1"},
        {"settings.set('music', '0.7 loud')", "0.7 loud"},
        {"settings.set('music', true)", "0.7 loud"},
        {"settings.set('music', nil)", "0.7 loud"},
        {"settings.set('music', {})", "0.7 loud"},
        {"settings.set('colour', 'blue')", "0.7 loud"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lua(c.call), "") << c.call;
        EXPECT_EQ(get("'music'"), c.music) << c.call;
    }
    EXPECT_EQ(get("'colour'"), "<none>");
    EXPECT_EQ(get("12"), "<none>");
    EXPECT_NE(lua("settings.get({})").find("bad argument #1 to 'get'"), std::string::npos);
    EXPECT_NE(lua("settings.set(nil, 1)").find("bad argument #1 to 'set'"), std::string::npos);
    EXPECT_EQ(log.text(), "");
}

// The longest value of "scores" that keeps the file of the defaults within
// the reader's limit.
const std::size_t longest_scores = os::text_file_limit - std::strlen(saved_defaults);

// A value that the file could not give back as it was set is refused with a
// warning and changes nothing; the others are taken as they are.
TEST_F(SettingsTest, ValuesTheFileCannotGiveBackAreRefused)
{
    settings::init_settings(file());
    const std::string longest = std::to_string(longest_scores);
    // A long value is quoted as far as a few hundred bytes, with its length.
    const std::string cut = std::string(128, 's') + "\xe2\x80\xa6" + std::string(128, 's') + " (";
    const struct {
        const char* key;
        std::string value; // a Lua expression
        const char* refusal; // null when taken
        std::string quoted;  // the value as the warning quotes it
    } cases[] = {
        {"music", "'0.1\\nscores=9'", "with a line break", "0.1\\nscores=9"},
        {"music", "'0.1\\r'", "with a line break", "0.1\\r"},
        {"scores", "'a#b'", "with a '#'", "a#b"},
        {"scores", "'#'", "with a '#'", "#"},
        {"music", "' 0.1'", "with blanks at its ends", " 0.1"},
        {"music", "'0.1 '", "with blanks at its ends", "0.1 "},
        {"music", "'\\t0.1'", "with blanks at its ends", "\\t0.1"},
        {"scores", "string.rep('s', 1048576)", "past the size limit of the file", cut + "1048576 bytes)"},
        {"scores", "string.rep('s', " + longest + " + 1)", "past the size limit of the file",
         cut + std::to_string(longest_scores + 1) + " bytes)"},
        {"scores", "'a b=c'", nullptr, ""},
        {"scores", "'=x'", nullptr, ""},
        {"scores", "''", nullptr, ""},
        {"scores", "string.rep('s', " + longest + ")", nullptr, ""},
        {"music", "'0.25'", "past the size limit of the file", "0.25"},
        {"music", "'0.'", nullptr, ""},
    };
    for (const auto& c : cases) {
        const std::string call = std::string("settings.set('") + c.key + "', " + c.value + ")";
        const std::string before = get(std::string("'") + c.key + "'");
        ClogCapture warnings;
        EXPECT_EQ(lua(call), "");
        EXPECT_EQ(lua(std::string("assert(settings.get('") + c.key + "') == " + c.value + ")") == "", !c.refusal)
            << call;
        if (c.refusal) {
            EXPECT_EQ(get(std::string("'") + c.key + "'"), before) << call;
            const std::string warning =
                std::string("(set)\tRefused a value ") + c.refusal + " for setting: " + c.key + ": " + c.quoted;
            EXPECT_NE(warnings.text().find(warning + "\n"), std::string::npos)
                << call << warnings.text().substr(0, 1000);
        } else {
            EXPECT_EQ(warnings.text(), "") << call;
        }
    }
}

// What a script sets, a fresh start reads back from the saved file: values
// up to the file's limit included, and the file stays readable after a
// value past it.
TEST_F(SettingsTest, SavedValuesComeBackAtTheNextStart)
{
    settings::init_settings(file());
    const std::string longest = std::to_string(longest_scores);
    // The two take one byte more than the defaults.
    EXPECT_EQ(lua("settings.set('music', '0.5 x=y') settings.set('sound', '')"
                  " settings.set('scores', string.rep('s', " + longest + " - 1))"
                  " settings.set('scores', string.rep('t', " + longest + ")) settings.save()"),
              "");
    EXPECT_EQ(fs::file_size(file()), os::text_file_limit);
    reset();
    ClogCapture warnings;
    settings::init_settings(file());
    EXPECT_EQ(warnings.text(), "");
    EXPECT_EQ(lua("assert(settings.get('scores') == string.rep('s', " + longest + " - 1))"), "");
    EXPECT_EQ(get("'music'"), "0.5 x=y");
    EXPECT_EQ(get("'sound'"), "");
    EXPECT_FALSE(fs::exists(file("settings.corrupt")));
}

TEST_F(SettingsTest, LoadKeepsTheValuesInTheStore)
{
    init("music=0.1\n");
    EXPECT_EQ(lua("settings.set('music', 0.9)"), "");
    write_text(file(), "music=0.2\n");
    EXPECT_EQ(lua("settings.load()"), "");
    EXPECT_EQ(get("'music'"), "0.9");
    EXPECT_EQ(settings::path, file());
}

TEST_F(SettingsTest, SaveReplacesTheFileOnlyWhenTheNewOneIsComplete)
{
    // The temporary file cannot be written: the settings file is not touched.
    init("music=0.1\n");
    fs::create_directories(file("settings.tmp"));
    EXPECT_EQ(lua("settings.set('music', 0.2) settings.save()"), "");
    EXPECT_NE(log.text().find("(save)\tCould not open audio save file\n"), std::string::npos) << log.text();
    EXPECT_EQ(read_text(file()), "music=0.1\n");
    fs::remove(file("settings.tmp"));

    // The rename fails: what stands at the file's name is not removed first.
    fs::remove(file());
    fs::create_directories(file());
    EXPECT_EQ(lua("settings.save()"), "");
    EXPECT_NE(log.text().find("(save)\tException thrown whilst saving audio settings: "), std::string::npos)
        << log.text();
    EXPECT_TRUE(fs::is_directory(file()));
    fs::remove(file());

    // A store that was never read has no file to go to.
    reset();
    ClogCapture warnings;
    EXPECT_EQ(lua("settings.save()"), "");
    EXPECT_EQ(warnings.text().substr(warnings.text().find('\t') + 1), "Could not open audio save file\n");
    EXPECT_FALSE(fs::exists(".tmp"));
}

TEST_F(SettingsTest, ModuleIsFoundByRequire)
{
    EXPECT_EQ(lua("assert(require('settings') == settings)"
                  "for _, name in ipairs({'get', 'set', 'load', 'save'}) do"
                  "  assert(type(settings[name]) == 'function', name) end"),
              "");
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(SettingsTest, VrdnScriptReadsTheSettingsFileAtStartUp)
{
    ScopedFolder data("XDG_DATA_HOME");
    fs::create_directories(data.base() / "vrdn");
    write_text(data.base() / "vrdn" / "settings.cfg", "music=0.7\n");
    write_text(file("check.lua"), "assert(settings.get('music') == '0.7') assert(settings.get('sound') == '0.8')");

    const std::string program = (executable_path().parent_path() / "vrdn-script").string();
    const int status = std::system((program + " " + file("check.lua").string()).c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
