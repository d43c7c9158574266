// The program given odd input, as a new user or a careless script writer
// gives it: each run ends as it must, and none with a crash report.

#include "program_fixture.h"
#include "x_probe.h"

#include "coro/failing_finaliser.h"
#include "support/test_support.h"

#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <X11/keysym.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = boost::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Makes the odd input in the install root's package data folder or in the
// local application-data folder.
using preparation = void (*)(const fs::path& data, const fs::path& state);

struct OddInput {
    const char* name;
    std::vector<std::string> arguments;
    preparation prepare;
    // main.lua; once it prints "ready", a key is pressed and released when
    // `type_a_key` is set.
    std::string main;
    bool type_a_key;
    int exit_code;
    // Texts in the error log, "{data}" standing for the data folder, and in
    // the output log.
    std::vector<std::string> err;
    std::string out;
};

// Tests name a case by its name alone.
void PrintTo(const OddInput& c, std::ostream* out)
{
    *out << c.name;
}

void config_folder(const fs::path&, const fs::path& state)
{
    fs::create_directories(state / "ogre.cfg");
}

void config_fifo(const fs::path&, const fs::path& state)
{
    fs::create_directories(state);
    ASSERT_EQ(::mkfifo((state / "ogre.cfg").c_str(), 0600), 0);
}

// 500 bytes that are no zip archive, from a fixed sequence.
void damaged_zip(const fs::path& data, const fs::path&)
{
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 500; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    write_text(data / "ogre" / "common" / "zz.zip", bytes);
}

void main_folder(const fs::path& data, const fs::path&)
{
    fs::remove(data / "scripts" / "main.lua");
    fs::create_directories(data / "scripts" / "main.lua");
}

const std::string main_runs = "print('main ran')";
const std::string ignored = "(parse_command_line)\tIgnored the command-line word ";

const OddInput odd_inputs[] = {
    {"SwitchGivenAValue", {"--developer=1"}, nullptr, main_runs, false, 0, {ignored + "--developer=1\n"}, "main ran"},
    {"ConfigGivenAValue", {"--config=yes"}, nullptr, main_runs, false, 0, {ignored + "--config=yes\n"}, "main ran"},
    {"AbbreviationGivenAValue", {"--con=x"}, nullptr, main_runs, false, 0, {ignored + "--con=x\n"}, "main ran"},
    {"ConfigurationFileIsAFolder", {}, config_folder, main_runs, false, 0, {}, "main ran"},
    {"ConfigurationFileIsAFifo", {}, config_fifo, main_runs, false, 0, {}, "main ran"},
    {"DamagedZipArchive", {}, damaged_zip, main_runs, false, 0,
     {"(load_location)\tcould not open {data}/ogre/common/zz.zip: "}, "main ran"},
    {"MainScriptIsAFolder", {}, main_folder, "", false, 1, {"Cannot read {data}/scripts/main.lua\n"}, ""},
    {"FinaliserFailsWhileAKeyEventIsDelivered", {}, nullptr,
     std::string(failing_finaliser_lua) + "local device = dulo.create_device()\n"
                                          "local parked = park_and_trap(function() dulo.wait_on2(device) end)\n"
                                          "print('ready') io.stdout:flush()\n"
                                          "dulo.wait(parked)\n"
                                          "print('the program goes on, woke: ' .. tostring(woke))\n",
     true, 0, {": finaliser failed\n"}, "the program goes on, woke: false\n"},
};

class OddInputTest : public ProgramTest, public ::testing::WithParamInterface<OddInput> {
protected:
    ~OddInputTest() override
    {
        boost::system::error_code ignored_error;
        fs::remove_all(state() / "ogre.cfg", ignored_error);
    }

    // The program's exit code after the run that the case asks for.
    int run_case(const OddInput& c)
    {
        if (!c.type_a_key)
            return run(c.arguments);
        XProbe x;
        const unsigned long window = start_window(x, "ready\n", c.arguments);
        if (window == 0)
            return -2;
        x.key(window, XK_Escape, true);
        x.key(window, XK_Escape, false);
        return finish();
    }
};

std::string with_data(std::string text, const fs::path& data)
{
    const std::string mark = "{data}";
    const std::size_t at = text.find(mark);
    return at == std::string::npos ? text : text.replace(at, mark.size(), data.string());
}

} // namespace

TEST_P(OddInputTest, EndsAsItMust)
{
    const OddInput& c = GetParam();
    write_main(c.main);
    if (c.prepare)
        c.prepare(data(), state());
    EXPECT_EQ(run_case(c), c.exit_code);
    const std::string err = err_log();
    for (const std::string& text : c.err)
        EXPECT_THAT(err, HasSubstr(with_data(text, data())));
    EXPECT_THAT(err, Not(HasSubstr("uncaught")));
    EXPECT_THAT(err, Not(HasSubstr("PANIC")));
    EXPECT_THAT(out_log(), HasSubstr(c.out));
}

INSTANTIATE_TEST_SUITE_P(Program, OddInputTest, ::testing::ValuesIn(odd_inputs),
                         [](const ::testing::TestParamInfo<OddInput>& info) { return info.param.name; });
