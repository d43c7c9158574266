// vrdn-script given hostile values from scripts, missions and policies.lua:
// every line it writes is one line of bounded size, and no value starts a
// line of its own.

#include "support/install_root.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The hostile value of the scripts: 100 KB, then a line break and the line
// it would forge.
const std::string hostile_lua = "string.rep('A', 100000) .. '\\nFORGED'";

// A region id of 131 KB, with the same break, as a mission, which has no
// string library, writes it.
const std::string hostile_id_lua = "'" + std::string(131072, 'R') + "\\nFORGED'";

// The script's games are played on `mission`.
std::string game_on(const std::string& mission)
{
    return "local emissions = require 'emissions'\n"
           "local game = emissions.new_history('" + mission + "', 'Player', 'Dr')\n";
}

// Orders given, played and paid for under the region `name` (one the game
// has or not), an agent recruited under the name `agent`.
std::string orders(const std::string& name, const std::string& agent)
{
    return "local name, agent = " + name + ", " + agent + "\n"
           "for _, order in ipairs{\n"
           "  function() game:recruit_agent(name, 1, agent) end,\n"
           "  function() game:recruit_agent(name, 1, agent) end,\n"
           "  function() game:play_policy(name, 2, 3) end,\n"
           "  function() game:cancel_policy(name, 2) end,\n"
           "  function() game:play_policy(name, 1, 3) end,\n"
           "  function() game:cancel_policy(name, 1) end,\n"
           "  function() game:slot_info(name) end,\n"
           "  function() game:finances() end,\n"
           "  function() game:process(1) end,\n"
           "} do pcall(order) end\n"
           "game:process(1)\n";
}

// A case: files written into the scripts folder (put back afterwards), the
// script run, a text the output must hold to show that the value was
// repeated, and the variables the program runs with, if any.
struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string script;
    std::string shows;
    std::string environment = {};
};

class HostileValues : public ::testing::Test {
protected:
    // A copy of the build with the program, whose scripts folder the cases
    // change; made once for the suite (the package data is some megabytes).
    static void SetUpTestSuite() { root = std::make_unique<InstallRoot>("vrdn-script"); }
    static void TearDownTestSuite() { root.reset(); }

    static boost::filesystem::path scripts() { return root->data() / "scripts"; }

    // vrdn-script running the case, standard error and output merged.
    static std::string run(const Case& c)
    {
        std::vector<std::pair<boost::filesystem::path, std::string>> kept;
        for (const auto& [name, text] : c.files) {
            const boost::filesystem::path file = scripts() / name;
            kept.emplace_back(file, boost::filesystem::exists(file) ? read_text(file) : std::string());
            write_text(file, text);
        }
        const boost::filesystem::path file = root->folder() / "case.lua";
        write_text(file, c.script);
        const std::string command =
            c.environment + " " + root->program_path("vrdn-script").string() + " " + file.string() + " 2>&1";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            std::array<char, 4096> chunk;
            std::size_t got;
            while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
                output.append(chunk.data(), got);
            ::pclose(pipe);
        }
        for (const auto& [file, text] : kept)
            write_text(file, text);
        return output;
    }

    // The demo mission with its first region's id and size replaced.
    static std::string demo_with(const std::string& id_and_size)
    {
        std::string text = read_text(scripts() / "demo.lua");
        const std::string first = "id = \"africa\", size = 1.75";
        const std::size_t at = text.find(first);
        EXPECT_NE(at, std::string::npos);
        return at == std::string::npos ? text : text.replace(at, first.size(), id_and_size);
    }

    static std::unique_ptr<InstallRoot> root;
};

std::unique_ptr<InstallRoot> HostileValues::root;

TEST_F(HostileValues, EveryLineIsOneLineOfBoundedSize)
{
    const std::string forged_field = "local t = {} ; local x = t['field\\nFORGED'].inner\n";
    const Case cases[] = {
        {"a request name", {}, "coroutine.yield(" + hostile_lua + ")\n", "bytes)"},
        {"a region name of orders", {}, game_on("demo") + orders(hostile_lua, "'Bob'"), "(100007 bytes)"},
        {"a saved game's name", {}, "require('emissions').delete_history(" + hostile_lua + " .. '.vrsav')\n",
         "\\nFORGED.vrsav (100013 bytes)\n"},
        // An engine error names the value raw; the report quotes it once.
        {"a value an engine error names", {}, game_on("demo") + "game:r_population('a\\nb\\\\c')\n",
         "Unknown region 'a\\nb\\\\c'\nstack traceback:\n"},
        {"a syntax error of the file", {}, "x = '" + std::string(100000, 'A') + "\nFORGED = 1\n", "bytes)"},
        {"a syntax error of a chunk", {}, "assert(loadstring(\"x = '\" .. " + hostile_lua + "))\n", "bytes)"},
        {"an error's message", {}, "error(" + hostile_lua + ", 0)\n", "(100007 bytes)"},
        {"a replaced traceback", {},
         "debug.traceback = function() return 'stack traceback:\\nFORGED' end\nerror('x\\nFORGED', 0)\n",
         "Task Error: x\\nFORGED\n"},
        {"a mission's region id", {{"hostile.lua", demo_with("id = " + hostile_id_lua + ", size = 0/0")}},
         game_on("hostile") + orders("string.rep('R', 131072) .. '\\nFORGED'", hostile_lua), "(131079 bytes)"},
        {"a field named in policies.lua", {{"policies.lua", forged_field}}, "require 'emissions'\n",
         "field\\nFORGED"},
        {"a field named in a mission", {{"hostile.lua", forged_field}}, game_on("hostile"), "field\\nFORGED"},
        {"a mission's name", {}, game_on("demo\\nFORGED"), "demo\\nFORGED"},
    };
    for (const Case& c : cases) {
        const std::string output = run(c);
        EXPECT_NE(output.find(c.shows), std::string::npos) << c.what << ":\n" << output.substr(0, 2000);
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 4096u) << c.what << ": " << line.substr(0, 200);
            EXPECT_NE(line.rfind("FORGED", 0), 0u) << c.what;
        }
    }
}

// An engine error names each value once, with all its bytes and one length,
// whether the value or the text around it is long: the log never cuts the
// message a second time.
TEST_F(HostileValues, AnEngineErrorNamesEachValueOnceWhole)
{
    // A data folder whose path is about 2,300 bytes long, where the save
    // folder cannot be made: a file has its name.
    boost::filesystem::path data = root->folder() / "long";
    for (int i = 0; i < 11; ++i)
        data /= std::string(200, 'D');
    boost::filesystem::create_directories(data / "vrdn");
    write_text(data / "vrdn" / "save", "");

    const std::string a128(128, 'A');
    const Case cases[] = {
        {"a long request name", {}, "coroutine.yield(string.rep('A', 3000))\n",
         "Task Error: illegal instruction '" + a128 + "\u2026" + a128 + " (3000 bytes)'\n"},
        {"a long save folder", {}, game_on("demo") + "emissions.save_history(game, 'a.vrsav')\n",
         std::string(200, 'D') + "/vrdn/save\" (", "XDG_DATA_HOME=" + data.string()},
        {"a NUL in a region's name", {}, game_on("demo") + "game:r_population('africa\\0x')\n",
         "Unknown region 'africa\\x00x'\nstack traceback:\n"},
        {"a NUL in a save name", {}, game_on("demo") + "emissions.save_history(game, 'a\\0b.vrsav')\n",
         "save name is not a plain file name: a\\x00b.vrsav\nstack traceback:\n"},
        {"a NUL in a request name", {}, "coroutine.yield('sleep\\0x')\n",
         "Task Error: illegal instruction 'sleep\\x00x'\nstack traceback:\n"},
        {"a long region name", {}, game_on("demo") + "game:r_population(string.rep('A', 3000))\n",
         "Unknown region '" + a128 + "\u2026" + a128 + " (3000 bytes)'\nstack traceback:\n"},
    };
    // A length, what closes the value, then a second length.
    const std::regex twice(R"(bytes\)\S* \(\d+ bytes\))");
    for (const Case& c : cases) {
        const std::string output = run(c);
        EXPECT_NE(output.find(c.shows), std::string::npos) << c.what << ":\n" << output.substr(0, 4000);
        EXPECT_NE(output.find("Task Error: "), std::string::npos) << c.what << ":\n" << output.substr(0, 4000);
        EXPECT_FALSE(std::regex_search(output, twice)) << c.what << ":\n" << output.substr(0, 4000);
    }
}

// The warning that the emissions module is incomplete repeats the error of
// policies.lua with all its bytes, the NUL of a card's type escaped.
TEST_F(HostileValues, TheIncompleteModuleWarningHoldsTheWholeError)
{
    const std::string output =
        run({"a NUL in a card's type", {{"policies.lua", "card{ id = 999, type = 'bad\\0tail' }\n"}},
             "require 'emissions'\n", ""});
    const std::regex warning(R"(\tthe emissions module is incomplete: [^\n]*policies\.lua:1: )"
                             R"(error in card 999 definition: type bad\\x00tail\n)");
    EXPECT_TRUE(std::regex_search(output, warning)) << output;
}

} // namespace
