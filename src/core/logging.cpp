#include "core/logging.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace logging {

const char* base_name(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

namespace {

constexpr std::string_view truncation_mark = " [message truncated]";

// How outside text writes `c`: "\\n", "\\r", "\\t" and "\\\\", "\\x1b" for the
// other control characters, the character itself otherwise.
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
    case '\\':
        return "\\\\";
    default:
        if (byte >= 0x20 && byte != 0x7f)
            return std::string_view(&c, 1);
        std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
        return std::string_view(buffer, 4);
    }
}

void append_escaped(std::string& out, std::string_view text)
{
    char buffer[5];
    for (const char& c : text)
        out += escaped(c, buffer);
}

// A byte inside a UTF-8 sequence, after its first.
bool continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Where to cut `text` at `cut` or before so that no character is split: the
// cut moves back to the first byte of the sequence it falls in (at most
// three bytes back; a longer run of continuation bytes is no character, and
// is cut where it stands).
std::size_t character_boundary(std::string_view text, std::size_t cut)
{
    if (cut >= text.size())
        return text.size();
    std::size_t start = cut;
    while (start > 0 && cut - start < 3 && continuation(text[start]))
        --start;
    return continuation(text[start]) ? cut : start;
}

// The same for a piece kept from `cut` to the end: the cut moves on to the
// first byte of the next character (at most three bytes on).
std::size_t character_start(std::string_view text, std::size_t cut)
{
    std::size_t start = cut;
    while (start < text.size() && start - cut < 3 && continuation(text[start]))
        ++start;
    return start < text.size() && continuation(text[start]) ? cut : start;
}

std::size_t escaped_size(char c)
{
    char buffer[5];
    return escaped(c, buffer).size();
}

// The start and the end kept of a value past its bound: `text` up to `head`
// and from `tail` on.
struct ends {
    std::size_t head;
    std::size_t tail;
};

// The ends of `text` kept within `limit` bytes once escaped, or none when the
// whole of it fits: the start takes up to half the bound, the end the rest.
std::optional<ends> cut(std::string_view text, std::size_t limit)
{
    std::size_t written = 0;
    std::size_t head = 0;
    for (; head < text.size() && written + escaped_size(text[head]) <= limit / 2; ++head)
        written += escaped_size(text[head]);
    std::size_t whole = written;
    for (std::size_t i = head; i < text.size() && whole <= limit; ++i)
        whole += escaped_size(text[i]);
    if (whole <= limit)
        return std::nullopt;
    head = character_boundary(text, head);
    written = 0;
    for (std::size_t i = 0; i < head; ++i)
        written += escaped_size(text[i]);
    std::size_t tail = text.size();
    while (tail > head && written + escaped_size(text[tail - 1]) <= limit) {
        --tail;
        written += escaped_size(text[tail]);
    }
    return ends{head, character_start(text, tail)};
}

// `text` cut to `kept`: its start, "…" (U+2026, the ellipsis), its end and
// its whole length, each end passed through `append` (as it is, or escaped).
template <class Append>
std::string joined(std::string_view text, ends kept, Append append)
{
    std::string out;
    append(out, text.substr(0, kept.head));
    out += "\u2026";
    append(out, text.substr(kept.tail));
    out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// The quoted form of outside text, as `excerpt` describes it, within `limit`.
std::string quoted(std::string_view text, std::size_t limit = excerpt::limit)
{
    if (const std::optional<ends> kept = cut(text, limit))
        return joined(text, *kept, append_escaped);
    std::string out;
    append_escaped(out, text);
    return out;
}

} // namespace

std::ostream& operator<<(std::ostream& stream, const excerpt& value)
{
    return stream << quoted(value.value);
}

std::string bounded(std::string_view value, std::size_t limit)
{
    if (const std::optional<ends> kept = cut(value, limit))
        return joined(value, *kept, [](std::string& out, std::string_view piece) { out += piece; });
    return std::string(value);
}

std::string_view message_of(const std::exception& e)
{
    if (const auto* named = dynamic_cast<const engine_error*>(&e))
        return named->message();
    return e.what();
}

std::string bounded(const std::exception& e)
{
    return bounded(message_of(e), error_text::value_limit);
}

std::string error_text::str() const
{
    return quoted(text, limit);
}

// A piece that would take the line past its limit is cut there, and ends it.
void line::add_engine(std::string_view piece)
{
    if (failed)
        return;
    const std::size_t room = limit - truncation_mark.size() - text.size();
    if (piece.size() > room) {
        piece = piece.substr(0, character_boundary(piece, room));
        failed = true;
    }
    text += piece;
}

void line::add_outside(std::string_view piece)
{
    add_engine(quoted(piece));
}

// A null text loses what follows it, as a failing stream would.
void line::add_pointer(const char* piece)
{
    if (piece)
        add_outside(piece);
    else
        failed = true;
}

message::message(std::ostream& stream, const char* file, unsigned line_number, const char* function)
    : stream(&stream)
{
    *this << "logging::warning " << file << ':' << line_number << " (" << function << ")\t";
}

message::~message()
{
    write_line(*stream, *this);
}

void write_line(std::ostream& stream, const line& text)
{
    std::string out = text.str();
    if (stream.fail() || text.truncated()) {
        stream.clear();
        out += truncation_mark;
    }
    out += '\n';
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    stream.flush();
    // A write that failed part-way must not spoil the next line.
    stream.clear();
}

void write_line(std::ostream& stream, std::string_view text)
{
    line out;
    out << excerpt(text);
    write_line(stream, out);
}

} // namespace logging
