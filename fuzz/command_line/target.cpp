// The program's command line: the words of the input, split at NUL bytes.
// Any words give the two flags, a word the switches cannot take after a
// warning; nothing may escape.

#include "support/quiet.h"

#include "frontend/shell/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silence_warnings();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words{"vrdn"};
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    settings::parse_command_line(static_cast<int>(argv.size()), argv.data());
    return 0;
}
