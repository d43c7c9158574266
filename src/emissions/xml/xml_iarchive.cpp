// The input archive of saved games: tags, doubles and strings taken apart
// where they stand in the stream's buffer.

#include "emissions/xml/detail/xml_text.h"
#include "emissions/xml/xml_archive.h"

#include <boost/archive/impl/basic_xml_grammar.hpp>
#include <boost/archive/xml_archive_exception.hpp>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace emissions {

namespace {

// White space as a stream skips it before a number.
bool is_stream_space(int c)
{
    return xml_text::is_space(c) || c == '\v' || c == '\f';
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
        if (!read_text(values.class_name, '"', "<>"))
            stream_error();
    } else {
        stream_error();
    }
    expect('"');
}

bool xml_iarchive::read_reference(std::string& text)
{
    char code[8];
    std::size_t length = 0;
    for (int c = peek(); c != ';'; c = peek()) {
        if (c == std::char_traits<char>::eof() || length == sizeof code)
            return false;
        code[length++] = static_cast<char>(c);
        skip();
    }
    skip();
    const std::string_view name(code, length);
    for (const auto& [character, named] : xml_text::escapes) {
        if (name == named) {
            text += character;
            return true;
        }
    }
    // "&#N;" and "&#xH;": the character of that code, cut to a byte.
    if (length < 2 || code[0] != '#')
        return false;
    const bool hex = code[1] == 'x';
    const char* first = code + (hex ? 2 : 1);
    const char* last = code + length;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (first == last || *first == '-' || error != std::errc() || end != last)
        return false;
    text += static_cast<char>(value);
    return true;
}

bool xml_iarchive::read_text(std::string& text, char end, const char* refused)
{
    text.clear();
    for (int c = peek(); c != static_cast<unsigned char>(end); c = peek()) {
        if (c == std::char_traits<char>::eof() || std::strchr(refused, c))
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
    // The number runs up to the end tag; white space around it is allowed.
    while (is_stream_space(peek()))
        skip();
    scratch.clear();
    for (int c = peek(); c != std::char_traits<char>::eof() && c != '<' && !xml_text::is_space(c); c = peek()) {
        scratch += static_cast<char>(c);
        skip();
    }
    const char* first = scratch.data();
    const char* last = first + scratch.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (scratch.empty() || error != std::errc() || end != last)
        stream_error();
}

// The text runs up to the end tag, white space included.
void xml_iarchive::load(std::string& text)
{
    if (is.fail() || !read_text(text, '<', ""))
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
