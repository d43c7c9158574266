#ifndef VRDN_CORE_LOGGING_H
#define VRDN_CORE_LOGGING_H

#include <iostream>
#include <sstream>
#include <string>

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

} // namespace logging

// Starts a warning line that names the calling file, line and function.
#define VRDN_WARNING ::logging::message(std::clog, ::logging::base_name(__FILE__), __LINE__, __func__)

#endif
