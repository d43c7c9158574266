#include "emissions/xml/xml_archive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_iarchive.ipp>
#include <boost/archive/impl/basic_xml_oarchive.ipp>
#include <boost/archive/impl/xml_iarchive_impl.ipp>
#include <boost/archive/impl/xml_oarchive_impl.ipp>

#include <boost/core/uncaught_exceptions.hpp>

#include <charconv>
#include <cmath>
#include <limits>

// The library's archive templates, built for the model's two archives.
namespace boost::archive {
template class detail::archive_serializer_map<emissions::xml_oarchive>;
template class basic_xml_oarchive<emissions::xml_oarchive>;
template class xml_oarchive_impl<emissions::xml_oarchive>;
template class detail::archive_serializer_map<emissions::xml_iarchive>;
template class basic_xml_iarchive<emissions::xml_iarchive>;
template class xml_iarchive_impl<emissions::xml_iarchive>;
} // namespace boost::archive

namespace emissions {

namespace {

bool is_xml_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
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

void xml_oarchive::save(const double& value)
{
    if (os.fail())
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error));
    if (std::isnan(value))
        os << "nan";
    else if (std::isinf(value))
        os << (value < 0 ? "-inf" : "inf");
    else {
        // As a stream writes it with precision 17 in general notation, at a
        // fraction of the cost: doubles are most of a saved game's text.
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
        os.write(text, written.ptr - text);
    }
}

// The library's base would read the trailer in its destructor and throw from
// there on a bad one, which ends the program; so the base is always told
// there is no header, and the trailer after the items read is left unread.
xml_iarchive::xml_iarchive(std::istream& is, unsigned flags)
    : xml_iarchive_impl<xml_iarchive>(is, flags | boost::archive::no_header)
{
    if ((flags & boost::archive::no_header) == 0)
        init();
}

void xml_iarchive::load(double& value)
{
    // The number runs up to the end tag; white space around it is allowed.
    std::string text;
    is >> std::ws;
    for (int c = is.peek(); c != std::char_traits<char>::eof() && c != '<' && !is_xml_space(c); c = is.peek())
        text += static_cast<char>(is.get());
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || end != last)
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
}

void xml_iarchive::load_start(const char* name)
{
    basic_xml_iarchive<xml_iarchive>::load_start(name);
    check_tag(name);
}

// In place of the library's load_end, which reads past the expected name.
void xml_iarchive::load_end(const char* name)
{
    if (!name)
        return;
    if (!gimpl->parse_end_tag(get_is()))
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
    check_tag(name);
}

void xml_iarchive::check_tag(const char* name) const
{
    if (name && (get_flags() & boost::archive::no_xml_tag_checking) == 0 && gimpl->rv.object_name != name)
        boost::serialization::throw_exception(boost::archive::xml_archive_exception(
            boost::archive::xml_archive_exception::xml_archive_tag_mismatch, name));
}

xml_form_error::xml_form_error(std::string message)
    : archive_exception(other_exception), message(std::move(message))
{
}

const char* xml_form_error::what() const noexcept
{
    return message.c_str();
}

} // namespace emissions
