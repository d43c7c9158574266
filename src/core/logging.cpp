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

namespace {

// How outside text writes `c`: "\\n", "\\r" and "\\t", "\\x1b" for the other
// control characters, the character itself otherwise.
std::string_view escaped(const char& c, char (&buffer)[5])
{
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        if (byte >= 0x20 && byte != 0x7f)
            return std::string_view(&c, 1);
        std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
        return std::string_view(buffer, 4);
    }
}

void write_escaped(std::ostream& stream, std::string_view text)
{
    char buffer[5];
    for (const char& c : text)
        stream << escaped(c, buffer);
}

// A byte inside a UTF-8 sequence, after its first.
bool continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

} // namespace

std::ostream& operator<<(std::ostream& stream, const outside& text)
{
    write_escaped(stream, text.text);
    return stream;
}

std::ostream& operator<<(std::ostream& stream, const excerpt& value)
{
    const std::string_view text = value.value;
    std::size_t cut = 0;
    char buffer[5];
    for (std::size_t written = 0; cut < text.size(); ++cut) {
        written += escaped(text[cut], buffer).size();
        if (written > excerpt::limit)
            break;
    }
    if (cut == text.size()) {
        write_escaped(stream, text);
        return stream;
    }
    // A character is never split: the cut moves back to the first byte of
    // the sequence it falls in (at most three bytes back; a longer run of
    // continuation bytes is no character, and is cut where it stands).
    std::size_t start = cut;
    while (start > 0 && cut - start < 3 && continuation(text[start]))
        --start;
    if (!continuation(text[start]))
        cut = start;
    write_escaped(stream, text.substr(0, cut));
    return stream << "\u2026 (" << text.size() << " bytes)"; // U+2026, the ellipsis
}

std::string excerpt::str() const
{
    std::ostringstream text;
    text << *this;
    return text.str();
}

} // namespace logging
