/*
 * Tests parse_command_line through a helper that puts a program name before the given words, and
 * checks the config and developer flags it returns and the warning lines it writes to the captured
 * log. The cases show what counts: abbreviated switches such as "--dev" and "--con" set their
 * flags, "--" ends the switches, and unknown words are skipped silently. A switch word carrying
 * "=" is ignored with one warning line naming it.
 */
#include "frontend/shell/command_line.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

settings::command_line parse(std::vector<const char*> words)
{
    // The first word stands where argv[0] would, so the parser sees the test words from index 1
    // on.
    words.insert(words.begin(), "vrdn");
    return settings::parse_command_line(static_cast<int>(words.size()), words.data());
}

} // namespace

// Words that are no switch are ignored; so is a word the switches cannot
// take, after a warning line naming it, and the other words still count.
TEST(CommandLine, SwitchesAndIgnoredWords)
{
    // `warned` lists the words that each must appear in exactly one warning line.
    struct Case {
        std::vector<const char*> words;
        bool config;
        bool developer;
        std::vector<std::string> warned;
    };
    const Case cases[] = {
        {{}, false, false, {}},
        {{"--developer"}, false, true, {}},
        {{"--config"}, true, false, {}},
        {{"--config", "--developer"}, true, true, {}},
        {{"--bogus"}, false, false, {}},
        {{"--bogus=3", "--developer", "word"}, false, true, {}},
        {{"-x", "--other", "value"}, false, false, {}},
        {{"--developer", "--developer"}, false, true, {}},
        {{"--dev", "--con"}, true, true, {}},
        {{"--developer=1"}, false, false, {"--developer=1"}},
        {{"--config=yes", "--developer"}, false, true, {"--config=yes"}},
        {{"--con=x", "--developer=%canonical_option%"}, false, false, {"--con=x", "--developer=%canonical_option%"}},
        {{"--", "--developer", "--config=1"}, false, false, {}},
        // One warning, one line, whatever the word holds.
        {{"--developer=\nlogging::warning startup.cpp:1 (x) forged line"},
         false,
         false,
         {"--developer=\\nlogging::warning startup.cpp:1 (x) forged line"}},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the lines counted below come from this parse alone.
        ClogCapture log;
        const settings::command_line line = parse(c.words);
        const std::string text = log.text();
        EXPECT_EQ(line.config, c.config) << text;
        EXPECT_EQ(line.developer, c.developer) << text;
        std::size_t lines = 0;
        // Counting newlines counts warning lines: the case with an embedded newline expects one
        // line, with the newline written as "\n".
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            ++lines;
        EXPECT_EQ(lines, c.warned.size()) << text;
        for (const std::string& word : c.warned)
            EXPECT_NE(text.find("(parse_command_line)\tIgnored the command-line word " + word + "\n"),
                      std::string::npos)
                << text;
    }
}
