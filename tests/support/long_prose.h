#ifndef VRDN_TESTS_SUPPORT_LONG_PROSE_H
#define VRDN_TESTS_SUPPORT_LONG_PROSE_H

#include <cstddef>
#include <string>

// Marked-up prose of at least `bytes` bytes in whole words, with the same
// start at every length (a shorter one begins a longer one): a line feed every
// `line_every` bytes (0: none), and with `blanks` false no blank at all (one
// long word). Styles are opened and closed, outlined ones and other faces
// among them, and now and then one is left open.
inline std::string long_prose(std::size_t bytes, std::size_t line_every = 0, bool blanks = true)
{
    static const char* const words[] = {"Emissions", "rise", "as", "the", "{strong}planet{}", "warms,",
                                        "and",       "{red}harvests{}", "fail", "in", "{title}regions{}", "far",
                                        "{em}away.", "{impact}Seas", "{}climb", "{droid}slowly{}"};
    std::string text;
    text.reserve(bytes + 32);
    std::size_t line_end = line_every;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        text += words[i % (sizeof words / sizeof *words)];
        if (blanks)
            text += ' ';
        if (line_every && text.size() >= line_end) {
            text += '\n';
            line_end += line_every;
        }
    }
    return text;
}

#endif
