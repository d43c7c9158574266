#include "core/logging.h"

#include <cstdio>
#include <cstring>

namespace logging {

const char* base_name(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

message::message(std::ostream& stream, const char* file, unsigned line, const char* function)
    : stream(&stream)
{
    buffer << "logging::warning " << file << ':' << line << " (" << function << ")\t";
}

message::~message()
{
    // A piece that failed (a null text, say) loses what followed it, as a
    // failing stream would: such a line is marked too.
    write_line(*stream, buffer.str(), buffer.fail());
}

void write_line(std::ostream& stream, std::string text, bool truncated)
{
    if (stream.fail() || truncated) {
        stream.clear();
        text += " [message truncated]";
    }
    text += '\n';
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    // A write that failed part-way must not spoil the next line.
    stream.clear();
}

std::ostream& operator<<(std::ostream& stream, const outside& text)
{
    for (const char c : text.text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            stream << "\\n";
        else if (c == '\r')
            stream << "\\r";
        else if (c == '\t')
            stream << "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            stream << escape;
        } else
            stream << c;
    }
    return stream;
}

} // namespace logging
