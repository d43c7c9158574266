#include "core/logging.h"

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

} // namespace logging
