#include "frontend/shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

settings::command_line parse(std::vector<const char*> words)
{
    words.insert(words.begin(), "vrdn");
    return settings::parse_command_line(static_cast<int>(words.size()), words.data());
}

} // namespace

TEST(CommandLine, SwitchesAndIgnoredWords)
{
    struct Case {
        std::vector<const char*> words;
        bool config;
        bool developer;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"--developer"}, false, true},
        {{"--config"}, true, false},
        {{"--config", "--developer"}, true, true},
        {{"--bogus"}, false, false},
        {{"--bogus=3", "--developer", "word"}, false, true},
        {{"-x", "--other", "value"}, false, false},
    };
    for (const Case& c : cases) {
        const settings::command_line line = parse(c.words);
        EXPECT_EQ(line.config, c.config) << c.words.size();
        EXPECT_EQ(line.developer, c.developer) << c.words.size();
    }
}
