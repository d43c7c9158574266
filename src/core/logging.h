#ifndef VRDN_CORE_LOGGING_H
#define VRDN_CORE_LOGGING_H

// The log's lines. Every line written here is one line of bounded size,
// whatever outside text (a value from a script or a file, a name, a path, an
// exception's message) it repeats: the line is built from pieces, and a piece
// is engine text only where it is marked so; every other piece is outside
// text, quoted once as `excerpt` quotes it: its control characters and
// backslashes escaped, at most `excerpt::limit` bytes of it, then its length
// (a message that may name values in turn, at most `error_text::limit`).
//
//     VRDN_WARNING << "unknown region " << name << " in slot " << slot;
//
// String literals are engine text; so is a piece wrapped in
// `logging::engine`. (A constant character array counts as a literal: a
// buffer reached through a constant object, such as a `lua_Debug`'s
// `short_src`, is quoted as `logging::excerpt`; a mutable one is refused.) Numbers are written as a stream writes them. A string,
// a string view, a character pointer, a character and any other value
// (written as a stream writes it) are outside text; an exception is quoted
// as the message it is (`error_text`).

#include <cstddef>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace logging {

// The base name of a source path: what follows its last "/".
const char* base_name(const char* path);

// A value from a script or a file, or any other outside text, quoted in a
// line: written with its control characters and backslashes escaped ("\n",
// "\t", "\\", "\x1b"), so that the line stays one line and no text can forge
// another, while it fits in `excerpt::limit` bytes so written. A longer one
// keeps its start and its end, cut on UTF-8 character boundaries, with "…"
// between them and its whole length after: "START…END (N bytes)". The start
// takes up to half the bound and the end the rest, so that a refused
// megabyte costs a few hundred bytes and a long path keeps its file name.
struct excerpt {
    static constexpr std::size_t limit = 256;
    explicit excerpt(std::string_view value) : value(value) {}
    std::string_view value;
};
std::ostream& operator<<(std::ostream& stream, const excerpt& value);

// A value named in an engine error (an exception's text, a Lua error the
// engine raises), as Lua's own errors name values: raw, but bounded as an
// excerpt is, "START…END (N bytes)" past `limit` bytes (counted as the value
// is written once quoted), so that the quoted message shows the whole of it
// and its true length. The log quotes the message once, where it writes it.
std::string bounded(std::string_view value, std::size_t limit = excerpt::limit);

// A message that may name values itself (an exception's text, a Lua error
// ending a task): quoted as an excerpt is, within `error_text::limit` bytes,
// so that the bounded values it names show whole, with their lengths.
struct error_text {
    static constexpr std::size_t limit = 8 * excerpt::limit;
    // The bound of a whole text that an engine error repeats (a library's
    // message, which may name a long path): so bounded, with its "…" and
    // its length, and with the words and the place around it, the message
    // stays within `limit` once quoted, and is never cut a second time.
    static constexpr std::size_t value_limit = limit - excerpt::limit;
    explicit error_text(std::string_view text) : text(text) {}
    std::string str() const;
    std::string_view text;
};

// An engine error that names values from outside (a name a script gave)
// with all their bytes. An exception's `what()` is a C string, which ends at
// the first NUL: every reader of an exception's text takes `message_of`,
// which gives an engine error's whole text.
class engine_error : public std::runtime_error {
public:
    explicit engine_error(const std::string& text)
        : std::runtime_error(text), text(std::make_shared<const std::string>(text))
    {
    }
    const std::string& message() const noexcept { return *text; }

private:
    // Shared, so that a copy of the exception cannot throw.
    std::shared_ptr<const std::string> text;
};

// The whole text of an exception: an engine error's message, or what().
std::string_view message_of(const std::exception& e);

// The result of `lookup`, a call of a library that repeats the name it is
// given in the text of its exception `Failure` (the rendering engine's,
// whose what() is that text as a C string and getFullDescription() the
// text itself): such an exception becomes an engine error of the same
// words, with all their bytes.
template <class Failure, class Lookup>
auto with_whole_text(Lookup lookup) -> decltype(lookup())
{
    try {
        return lookup();
    } catch (const Failure& failure) {
        throw engine_error(failure.getFullDescription());
    }
}

// An exception's text repeated whole in an engine error (a library's
// message, which may name a long path), bounded as a whole within
// `error_text::value_limit`.
std::string bounded(const std::exception& e);

// Outside text named as such where it is a command-line word or a file name;
// it is quoted as any outside text is.
using outside = excerpt;

// Text the engine wrote itself, known to be one line of a few words: passes
// into the line unchanged. String literals need no mark.
struct engine {
    explicit constexpr engine(std::string_view text) : text(text) {}
    std::string_view text;
};

// One line being built. Pieces are appended as the header describes; a line
// is held within `line::limit` bytes, and a piece that fails to format (a
// null text) or would pass the limit ends it there, marked " [message
// truncated]" when written.
class line {
public:
    static constexpr std::size_t limit = 4096;

    line() = default;
    line(const line&) = delete;
    line& operator=(const line&) = delete;

    template <class T>
    line& operator<<(T&& piece)
    {
        using U = std::remove_reference_t<T>;
        using D = std::decay_t<T>;
        if constexpr (std::is_array_v<U> && std::is_same_v<std::remove_extent_t<U>, const char>) {
            add_engine(std::string_view(piece)); // a literal
        } else if constexpr (std::is_array_v<U>) {
            static_assert(!std::is_array_v<U>, "a character buffer is outside text: quote it as logging::excerpt");
        } else if constexpr (std::is_same_v<D, engine>) {
            add_engine(piece.text);
        } else if constexpr (std::is_same_v<D, excerpt>) {
            add_outside(piece.value);
        } else if constexpr (std::is_same_v<D, error_text>) {
            add_engine(piece.str());
        } else if constexpr (std::is_base_of_v<std::exception, D>) {
            add_engine(error_text(message_of(piece)).str());
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            add_pointer(piece);
        } else if constexpr (std::is_same_v<D, char> || std::is_same_v<D, signed char> ||
                             std::is_same_v<D, unsigned char>) {
            const char c = static_cast<char>(piece);
            add_outside(std::string_view(&c, 1));
        } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
            add_outside(std::string_view(piece));
        } else {
            // A number, or a value written as a stream writes it (outside
            // text unless a number); the stream keeps the manipulators given.
            format.str(std::string());
            format << piece;
            if (format.fail())
                fail();
            else if constexpr (std::is_arithmetic_v<D>)
                add_engine(format.str());
            else
                add_outside(format.str());
        }
        return *this;
    }

    // The line as written, without its newline.
    const std::string& str() const { return text; }
    bool truncated() const { return failed; }

private:
    void add_engine(std::string_view piece);
    void add_outside(std::string_view piece);
    void add_pointer(const char* piece);
    void fail() { failed = true; }

    std::string text;
    std::ostringstream format;
    bool failed = false;
};

// Writes the line and a newline to the stream with one call, then flushes
// it. A stream found in a failed state, or a line marked truncated, is
// cleared and the line marked " [message truncated]", so that the next line
// starts on a clean stream.
void write_line(std::ostream& stream, const line& text);

// Writes `text`, outside text, as a line of its own.
void write_line(std::ostream& stream, std::string_view text);

// One warning line: "logging::warning FILE:LINE (FUNCTION)\tTEXT\n", written
// when the message is destroyed, in one call, so that lines written from two
// threads cannot interleave.
class message : public line {
public:
    // The file and function are quoted as outside text.
    message(std::ostream& stream, const char* file, unsigned line_number, const char* function);
    ~message();

private:
    std::ostream* stream;
};

} // namespace logging

// Starts a warning line that names the calling file, line and function.
#define VRDN_WARNING ::logging::message(std::clog, ::logging::base_name(__FILE__), __LINE__, __func__)

#endif
