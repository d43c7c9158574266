// The output archive of saved games: the library's text, written straight
// into the stream's buffer.

#include "emissions/xml/detail/xml_text.h"
#include "emissions/xml/xml_archive.h"

#include <boost/archive/xml_archive_exception.hpp>
#include <boost/core/uncaught_exceptions.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace emissions {

namespace {

// The characters the library allows in a tag name: letters, digits, '-',
// '.', '_' and every byte above 127.
constexpr std::array<bool, 128> name_characters = [] {
    std::array<bool, 128> allowed{};
    for (const char c : {'-', '.', '_'})
        allowed[static_cast<unsigned char>(c)] = true;
    for (char c = '0'; c <= '9'; ++c)
        allowed[static_cast<unsigned char>(c)] = true;
    for (char c = 'A'; c <= 'Z'; ++c) {
        allowed[static_cast<unsigned char>(c)] = true;
        allowed[static_cast<unsigned char>(c - 'A' + 'a')] = true;
    }
    return allowed;
}();

// The name's length; a character the library does not allow throws its
// tag-name error. Such a name needs no escaping.
std::size_t checked_name_length(const char* name)
{
    const char* end = name;
    for (; *end != '\0'; ++end) {
        const auto c = static_cast<unsigned char>(*end);
        if (c < name_characters.size() && !name_characters[c])
            boost::serialization::throw_exception(
                boost::archive::xml_archive_exception(boost::archive::xml_archive_exception::xml_archive_tag_name_error));
    }
    return static_cast<std::size_t>(end - name);
}

// The name of the reference that stands for `c` in text, or null for a
// character written as it is.
const std::string_view* escape_of(char c)
{
    for (const auto& [character, name] : xml_text::escapes)
        if (c == character)
            return &name;
    return nullptr;
}

} // namespace

xml_oarchive::xml_oarchive(std::ostream& os, unsigned flags)
    : xml_oarchive_impl<xml_oarchive>(os, flags | boost::archive::no_header),
      framed((flags & boost::archive::no_header) == 0)
{
    if (framed)
        init();
}

xml_oarchive::~xml_oarchive()
{
    if (framed && boost::core::uncaught_exceptions() == 0)
        windup();
}

void xml_oarchive::write(const char* text, std::size_t size)
{
    if (!os.good())
        return;
    const auto count = static_cast<std::streamsize>(size);
    try {
        if (os.rdbuf()->sputn(text, count) != count)
            os.setstate(std::ios::badbit);
    } catch (...) {
        // As the stream's own output does with a failure of its buffer (a
        // layer under it refusing the text, for one).
        os.setstate(std::ios::badbit);
    }
}

void xml_oarchive::write_escaped(const char* text, std::size_t size)
{
    const char* plain = text;
    const char* const end = text + size;
    for (const char* at = text; at != end; ++at) {
        if (const std::string_view* name = escape_of(*at)) {
            write(plain, static_cast<std::size_t>(at - plain));
            put('&');
            write(name->data(), name->size());
            put(';');
            plain = at + 1;
        }
    }
    write(plain, static_cast<std::size_t>(end - plain));
}

void xml_oarchive::check_stream() const
{
    if (os.fail())
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error));
}

void xml_oarchive::put(char c)
{
    check_stream();
    write(&c, 1);
}

void xml_oarchive::put(const char* text)
{
    write(text, std::strlen(text));
}

template <class Integer>
void xml_oarchive::save_integer(Integer value)
{
    check_stream();
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    write(text, static_cast<std::size_t>(written.ptr - text));
}

void xml_oarchive::save(const double& value)
{
    check_stream();
    if (std::isnan(value))
        put("nan");
    else if (std::isinf(value))
        put(value < 0 ? "-inf" : "inf");
    else {
        // As a stream writes it with precision 17 in general notation.
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
        write(text, static_cast<std::size_t>(written.ptr - text));
    }
}

void xml_oarchive::save(const bool& value)
{
    save_integer(value ? 1 : 0);
}

void xml_oarchive::save(const int& value)
{
    save_integer(value);
}

void xml_oarchive::save(const unsigned& value)
{
    save_integer(value);
}

void xml_oarchive::save(const unsigned long& value)
{
    save_integer(value);
}

void xml_oarchive::save(const boost::archive::version_type& value)
{
    save_integer(static_cast<unsigned>(value));
}

void xml_oarchive::save(const boost::serialization::item_version_type& value)
{
    save_integer(static_cast<unsigned>(value));
}

void xml_oarchive::save(const boost::serialization::collection_size_type& value)
{
    save_integer(static_cast<std::size_t>(value));
}

void xml_oarchive::save(const std::string& text)
{
    write_escaped(text.data(), text.size());
}

void xml_oarchive::save(const char* text)
{
    write_escaped(text, std::strlen(text));
}

void xml_oarchive::end_preamble()
{
    if (pending_preamble) {
        put('>');
        pending_preamble = false;
    }
}

void xml_oarchive::indent()
{
    static const std::string tabs(64, '\t');
    for (unsigned left = depth; left > 0;) {
        const unsigned step = std::min<unsigned>(left, static_cast<unsigned>(tabs.size()));
        write(tabs.data(), step);
        left -= step;
    }
}

// Each element on a line of its own, indented by its depth; a value stays on
// the line of its start tag.
void xml_oarchive::save_start(const char* name)
{
    if (!name)
        return;
    const std::size_t length = checked_name_length(name);
    end_preamble();
    if (depth > 0) {
        put('\n');
        indent();
    }
    ++depth;
    put('<');
    write(name, length);
    pending_preamble = true;
    indent_next = false;
}

// The end tag follows a value on its line, and a record's last element on a
// line of its own.
void xml_oarchive::save_end(const char* name)
{
    if (!name)
        return;
    const std::size_t length = checked_name_length(name);
    end_preamble();
    --depth;
    if (indent_next) {
        put('\n');
        indent();
    }
    indent_next = true;
    put("</");
    write(name, length);
    put('>');
    if (depth == 0)
        put('\n');
}

} // namespace emissions
