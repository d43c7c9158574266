// `require` as the script host sets it up: the preload table, source files in
// the package data folder's "modules", then chunks in its "modules.zip". The
// package data folder follows the executable, so each test lays out an
// install root of its own with a copy of vrdn-script in it.

#include "zip_writer.h"
#include "support/test_support.h"

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <sys/wait.h>
#include <vector>

namespace fs = boost::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

namespace {

// A Lua chunk precompiled, as the build of the game's archive stores it.
std::string precompiled(const char* source)
{
    std::unique_ptr<lua_State, decltype(&lua_close)> L(luaL_newstate(), lua_close);
    if (luaL_loadstring(L.get(), source) != 0)
        throw std::runtime_error(lua_tostring(L.get(), -1));
    std::string chunk;
    lua_dump(
        L.get(),
        [](lua_State*, const void* part, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(part), size);
            return 0;
        },
        &chunk);
    return chunk;
}

// The reason of Lua's "module not found" error that the last searcher gave.
std::string last_reason(const std::string& message)
{
    const size_t start = message.rfind("\n\t");
    return start == std::string::npos ? message : message.substr(start);
}

class ModuleSearchTest : public ::testing::Test {
protected:
    ModuleSearchTest()
        : root(fs::temp_directory_path() / fs::unique_path("vrdn-modules-%%%%-%%%%-%%%%")),
          pkgdata(root / "share" / "vrdn"), modules(pkgdata / "modules"), archive(pkgdata / "modules.zip")
    {
        fs::create_directories(root / "bin");
        fs::create_directories(modules);
        // The audio module walks both sound folders when it opens.
        fs::create_directories(pkgdata / "audio" / "music");
        fs::create_directories(pkgdata / "audio" / "sfx");
        fs::copy_file(executable_path().parent_path() / "vrdn-script", root / "bin" / "vrdn-script");
    }

    ~ModuleSearchTest() override { fs::remove_all(root); }

    static void write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        write_text(path, text);
    }

    // Runs `script` with the install root's vrdn-script from the folder
    // `cwd`; returns what the script passed to `say`, one element per call.
    std::vector<std::string> run(const std::string& script, const fs::path& cwd)
    {
        const fs::path file = root / "test.lua";
        write(file, "local function say(x) io.write(tostring(x), '\\n--\\n') end\n" + script);
        const std::string command =
            "cd '" + cwd.string() + "' && '" + (root / "bin" / "vrdn-script").string() + "' '" + file.string() + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        std::array<char, 256> chunk;
        size_t got;
        while (pipe && (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
            output.append(chunk.data(), got);
        const int status = pipe ? ::pclose(pipe) : -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        output = after_store_report(output);

        std::vector<std::string> said;
        size_t start = 0;
        for (size_t end; (end = output.find("\n--\n", start)) != std::string::npos; start = end + 4)
            said.push_back(output.substr(start, end - start));
        EXPECT_EQ(start, output.size()) << "unexpected output: " << output.substr(start);
        return said;
    }

    // A Lua long string holding the path.
    static std::string lua_text(const fs::path& path) { return "[==[" + path.string() + "]==]"; }

    fs::path root;
    fs::path pkgdata;
    fs::path modules;
    fs::path archive;
};

} // namespace

// Without an archive the search ends with the library's reason; the archive
// and the folder of the working directory are never looked at, and the
// archive is opened afresh on every search.
TEST_F(ModuleSearchTest, ArchiveComesOnlyFromThePackageDataFolder)
{
    const fs::path elsewhere = root / "work";
    write(elsewhere / "modules" / "nosuch.lua", "return 'from the working directory'");
    write_zip((elsewhere / "modules.zip").string(), {{"nosuch.luac", "return 'from the working directory'"}});
    write_zip((pkgdata / "later.zip").string(), {{"late.luac", "return 'late'"}});

    const std::vector<std::string> said =
        run("say(package.path)\n"
            "say(select(2, pcall(require, 'nosuch')))\n"
            "assert(os.rename(" + lua_text(pkgdata / "later.zip") + ", " + lua_text(archive) + "))\n"
            "say(require 'late')\n",
            elsewhere);

    const std::string missing = "could not open " + archive.string() + ": " + std::generic_category().message(ENOENT);
    EXPECT_THAT(said, ElementsAre((modules / "?.lua").string(),
                                  "module 'nosuch' not found:\n\tno field package.preload['nosuch']\n\tno file '" +
                                      (modules / "nosuch.lua").string() + "'\n\t" + missing,
                                  "late"));
}

TEST_F(ModuleSearchTest, ArchiveEntriesLoadAfterTheFolderAndGiveTheirReasons)
{
    write(modules / "shadow.lua", "return 'folder'");
    write_zip(archive.string(), {
                                    {"ui/menu.luac", precompiled("return {name = ..., from = 'archive'}")},
                                    {"util.luac", "return 'util from source text'"},
                                    {"shadow.luac", "return 'archive'"},
                                    {"ui/bad.luac", "return +"},
                                    {"ui/damaged.luac", "\xff\xff\xff\xff\xff\xff\xff\xff", ZipForm::undeflatable},
                                });

    const std::vector<std::string> said = run("local menu = require 'ui.menu'\n"
                                              "say(menu.name .. ' from ' .. menu.from)\n"
                                              "say(require 'util')\n"
                                              "say(require 'shadow')\n"
                                              "say(select(2, pcall(require, 'ui.bad')))\n"
                                              "say(select(2, pcall(require, 'ui.damaged')))\n"
                                              "say(select(2, pcall(require, 'nosuch')))\n",
                                              root);
    ASSERT_EQ(said.size(), 6u);
    EXPECT_EQ(said[0], "ui.menu from archive");
    EXPECT_EQ(said[1], "util from source text");
    EXPECT_EQ(said[2], "folder");
    EXPECT_THAT(last_reason(said[3]), StartsWith("\n\tcould not compile [string \"ui/bad.luac\"]:1: "));
    EXPECT_THAT(last_reason(said[3]), EndsWith(" (in " + archive.string() + ")"));
    EXPECT_EQ(last_reason(said[4]), "\n\tcould not read ui/damaged.luac (in " + archive.string() + ")");
    EXPECT_THAT(last_reason(said[5]), StartsWith("\n\tcould not open nosuch.luac (in " + archive.string() + "): "));
}

// An entry whose bytes are not those whose size and CRC-32 the archive
// records is refused before the loader sees it: one changed after its record
// was written, and one whose recorded size is far past what it holds.
TEST_F(ModuleSearchTest, DamagedEntriesAreRefused)
{
    write_zip(archive.string(), {
                                    {"changed.luac", "return {value = 1}", ZipForm::stored, "return {value = 7}"},
                                    {"oversized.luac", "return {}", ZipForm::stored, std::nullopt, 0xffffff00},
                                });

    const std::vector<std::string> said =
        run("for _, name in ipairs {'changed', 'oversized'} do\n"
            "  local ok, module = pcall(require, name)\n"
            "  say(ok and module.value or module)\n"
            "end\n",
            root);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(last_reason(said[0]), "\n\tdamaged entry changed.luac (in " + archive.string() + ")");
    EXPECT_EQ(last_reason(said[1]), "\n\tdamaged entry oversized.luac (in " + archive.string() + ")");
}
