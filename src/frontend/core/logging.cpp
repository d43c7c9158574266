#include "frontend/core/logging.h"

#include <cstring>
#include <string>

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
    std::string line = buffer.str();
    // A piece that failed (a null text, say) loses what followed it, as a
    // failing stream would: such a line is marked too.
    if (stream->fail() || buffer.fail()) {
        stream->clear();
        line += " [message truncated]";
    }
    line += '\n';
    stream->write(line.data(), static_cast<std::streamsize>(line.size()));
    stream->flush();
    // A write that failed part-way must not spoil the next line.
    stream->clear();
}

} // namespace logging
