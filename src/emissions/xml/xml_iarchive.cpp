// The input archive of saved games: tags, doubles and strings taken apart
// where they stand in the stream's buffer.

#include "emissions/xml/detail/xml_text.h"
#include "emissions/xml/xml_archive.h"

#include <boost/archive/impl/basic_xml_grammar.hpp>
#include <boost/archive/xml_archive_exception.hpp>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace emissions {

namespace {

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// The text of a double as the library's stream reads it: a sign, digits
// with at most one point among them, then perhaps 'e' or 'E', a sign and
// digits.
bool is_stream_double(std::string_view text)
{
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t first = at;
        while (at < text.size() && is_digit(text[at]))
            ++at;
        return at - first;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == text.size();
}

// The forms the output archive writes for a double that is not finite.
bool is_written_non_finite(std::string_view text)
{
    return text == "nan" || text == "inf" || text == "-inf";
}

// The double of a text that is_stream_double accepts or that the output
// archive wrote, as the library's stream reads it: a value too small for a
// double is 0 (or the nearest one), one too large refused.
bool stream_double(std::string_view text, double& value)
{
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc::result_out_of_range)
        return error == std::errc() && end == last;
    // The decimal point of the "C" locale, whatever the program's locale.
    static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    value = ::strtod_l(std::string(text).c_str(), nullptr, c_locale);
    return std::isfinite(value);
}

[[noreturn]] void stream_error()
{
    boost::serialization::throw_exception(
        boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
}

// The letters of the library's grammar of names: ASCII letters and the
// Latin-1 letters.
bool is_letter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

bool starts_name(int c)
{
    return is_letter(c) || c == '_' || c == ':';
}

bool continues_name(int c)
{
    return starts_name(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 0xB7;
}

} // namespace

// The library's base would read the trailer in its destructor and throw from
// there on a bad one, which ends the program; so the base is always told
// there is no header, and the trailer after the items read is left unread.
xml_iarchive::xml_iarchive(std::istream& is, unsigned flags)
    : xml_iarchive_impl<xml_iarchive>(is, flags | boost::archive::no_header)
{
    if ((flags & boost::archive::no_header) == 0)
        init();
}

int xml_iarchive::peek()
{
    try {
        return is.rdbuf()->sgetc();
    } catch (...) {
        is.setstate(std::ios::badbit);
        return std::char_traits<char>::eof();
    }
}

void xml_iarchive::skip()
{
    try {
        is.rdbuf()->sbumpc();
    } catch (...) {
        is.setstate(std::ios::badbit);
    }
}

bool xml_iarchive::skip_space()
{
    bool skipped = false;
    for (; xml_text::is_space(peek()); skipped = true)
        skip();
    return skipped;
}

void xml_iarchive::expect(char c)
{
    if (peek() != static_cast<unsigned char>(c))
        stream_error();
    skip();
}

bool xml_iarchive::read_name(const char* name)
{
    if (!starts_name(peek()))
        stream_error();
    bool matches = true;
    do {
        if (matches && name && *name == static_cast<char>(peek()))
            ++name;
        else
            matches = false;
        skip();
    } while (continues_name(peek()));
    return matches && (!name || *name == '\0');
}

template <class Number>
Number xml_iarchive::read_number(bool is_signed)
{
    bool negative = false;
    if (is_signed && (peek() == '+' || peek() == '-')) {
        negative = peek() == '-';
        skip();
    }
    std::uint64_t magnitude = 0;
    bool digits = false;
    for (int c = peek(); c >= '0' && c <= '9'; c = peek(), digits = true) {
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude > std::uint64_t{std::numeric_limits<Number>::max()} + (negative ? 1 : 0))
            stream_error();
        skip();
    }
    if (!digits)
        stream_error();
    return negative ? static_cast<Number>(-static_cast<std::int64_t>(magnitude)) : static_cast<Number>(magnitude);
}

// One attribute after the white space before it: its name, '=' with white
// space around, then its value in '"'.
void xml_iarchive::read_attribute()
{
    std::string& name = scratch;
    name.clear();
    if (!starts_name(peek()))
        stream_error();
    do {
        name += static_cast<char>(peek());
        skip();
    } while (continues_name(peek()));
    skip_space();
    expect('=');
    skip_space();
    expect('"');
    auto& values = gimpl->rv;
    if (name.compare(0, 8, "class_id") == 0) {
        values.class_id = static_cast<std::int_least16_t>(read_number<int>(true));
    } else if (name.compare(0, 9, "object_id") == 0) {
        expect('_');
        values.object_id = read_number<std::uint32_t>(false);
    } else if (name == "tracking_level") {
        values.tracking_level = read_number<unsigned>(false) != 0;
    } else if (name == "version") {
        values.version = read_number<unsigned>(false);
    } else if (name == "class_name") {
        // Taken as it stands, references unread; only a '>' would end the
        // tag for the library.
        values.class_name.clear();
        for (int c = peek(); c != '"'; c = peek()) {
            if (c == std::char_traits<char>::eof() || c == '>')
                stream_error();
            values.class_name += static_cast<char>(c);
            skip();
        }
    } else {
        stream_error();
    }
    expect('"');
}

bool xml_iarchive::read_reference(std::string& text)
{
    if (peek() != '#') {
        // One of the named references: the longest name has four letters.
        char name[5];
        std::size_t length = 0;
        for (int c = peek(); c != ';'; c = peek()) {
            if (c == std::char_traits<char>::eof() || length == sizeof name)
                return false;
            name[length++] = static_cast<char>(c);
            skip();
        }
        skip();
        for (const auto& [character, named] : xml_text::escapes) {
            if (std::string_view(name, length) == named) {
                text += character;
                return true;
            }
        }
        return false;
    }
    // "&#N;" and "&#xH;": the character of that code, cut to a byte; any
    // number of leading zeros, a code of at most 32 bits.
    skip();
    const bool hex = peek() == 'x';
    if (hex)
        skip();
    std::uint64_t value = 0;
    bool digits = false;
    for (;; skip(), digits = true) {
        const int c = peek();
        int digit = is_digit(c) ? c - '0' : -1;
        if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        if (value > std::numeric_limits<std::uint32_t>::max())
            return false;
    }
    if (!digits || peek() != ';')
        return false;
    skip();
    text += static_cast<char>(value);
    return true;
}

bool xml_iarchive::read_text(std::string& text)
{
    text.clear();
    for (int c = peek(); c != '<'; c = peek()) {
        if (c == std::char_traits<char>::eof())
            return false;
        skip();
        if (c != '&')
            text += static_cast<char>(c);
        else if (!read_reference(text))
            return false;
    }
    return true;
}

void xml_iarchive::load(double& value)
{
    // The number starts right after the start tag and runs up to the end
    // tag, or to white space before it.
    scratch.clear();
    for (int c = peek(); c != std::char_traits<char>::eof() && c != '<' && !xml_text::is_space(c); c = peek()) {
        scratch += static_cast<char>(c);
        skip();
    }
    if (!(is_stream_double(scratch) || is_written_non_finite(scratch)) || !stream_double(scratch, value))
        stream_error();
}

// The text runs up to the end tag, white space included.
void xml_iarchive::load(std::string& text)
{
    if (is.fail() || !read_text(text))
        boost::serialization::throw_exception(
            boost::archive::xml_archive_exception(boost::archive::xml_archive_exception::xml_archive_parsing_error));
}

// The attributes set the library's values of the class information that
// the archive reads after the tag; those not given keep their values.
void xml_iarchive::load_start(const char* name)
{
    if (!name)
        return;
    if (is.fail())
        stream_error();
    gimpl->rv.class_name.clear();
    skip_space();
    expect('<');
    const bool matches = read_name(name);
    for (;;) {
        const bool spaced = skip_space();
        if (peek() == '>')
            break;
        if (!spaced)
            stream_error();
        read_attribute();
    }
    skip();
    check_tag(matches, name);
}

// In place of the library's load_end, which reads past the expected name.
void xml_iarchive::load_end(const char* name)
{
    if (!name)
        return;
    if (is.fail())
        stream_error();
    skip_space();
    expect('<');
    expect('/');
    const bool matches = read_name(name);
    skip_space();
    expect('>');
    check_tag(matches, name);
}

void xml_iarchive::check_tag(bool matches, const char* name) const
{
    if (!matches && (get_flags() & boost::archive::no_xml_tag_checking) == 0)
        boost::serialization::throw_exception(boost::archive::xml_archive_exception(
            boost::archive::xml_archive_exception::xml_archive_tag_mismatch, name));
}

} // namespace emissions
