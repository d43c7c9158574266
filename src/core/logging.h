#ifndef VRDN_CORE_LOGGING_H
#define VRDN_CORE_LOGGING_H

#include <cstddef>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace logging {

// The base name of a source path: what follows its last "/".
const char* base_name(const char* path);

// Writes `text` and a newline to the stream with one call, then flushes it.
// A stream found in a failed state, or a text marked `truncated`, is cleared
// and the line marked " [message truncated]", so that the next line starts
// on a clean stream.
void write_line(std::ostream& stream, std::string text, bool truncated = false);

// One warning line: "logging::warning FILE:LINE (FUNCTION)\tTEXT\n".
// The pieces are gathered in a buffer and written to the stream with one call
// when the message is destroyed, so lines written from two threads cannot
// interleave. A stream found in a failed state is cleared and the line is
// marked " [message truncated]", so the next line starts on a clean stream;
// a piece that fails to format marks the line the same way.
class message {
public:
    message(std::ostream& stream, const char* file, unsigned line, const char* function);
    ~message();
    message(const message&) = delete;
    message& operator=(const message&) = delete;

    template <class T>
    message& operator<<(const T& value)
    {
        buffer << value;
        return *this;
    }

private:
    std::ostream* stream;
    std::ostringstream buffer;
};

// Outside text (a command-line word, a file name) in a warning: written
// with its control characters escaped ("\n", "\t", "\x1b"), so that the
// warning stays one line and no text can forge another.
struct outside {
    explicit outside(std::string_view text) : text(text) {}
    std::string_view text;
};
std::ostream& operator<<(std::ostream& stream, const outside& text);

// A value from a script or a file repeated in a warning or an error, which
// can be of any size (a refused megabyte): written as `outside` writes it
// while it fits in `excerpt::limit` bytes; a longer one is cut there, on a
// UTF-8 character boundary, and followed by "… (N bytes)" with its whole
// length, so that a refused value costs a line of a few hundred bytes.
struct excerpt {
    static constexpr std::size_t limit = 256;
    explicit excerpt(std::string_view value) : value(value) {}
    // The same as a text, for the message of an exception or a Lua error.
    std::string str() const;
    std::string_view value;
};
std::ostream& operator<<(std::ostream& stream, const excerpt& value);

} // namespace logging

// Starts a warning line that names the calling file, line and function.
#define VRDN_WARNING ::logging::message(std::clog, ::logging::base_name(__FILE__), __LINE__, __func__)

#endif
