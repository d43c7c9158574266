// The library's archive templates, built for the model's two archives (their
// own parts are xml_oarchive.cpp and xml_iarchive.cpp), and the error of a
// form the model refuses.

#include "emissions/xml/xml_archive.h"

#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_iarchive.ipp>
#include <boost/archive/impl/basic_xml_oarchive.ipp>
#include <boost/archive/impl/xml_iarchive_impl.ipp>
#include <boost/archive/impl/xml_oarchive_impl.ipp>

#include <utility>

namespace boost::archive {
template class detail::archive_serializer_map<emissions::xml_oarchive>;
template class basic_xml_oarchive<emissions::xml_oarchive>;
template class xml_oarchive_impl<emissions::xml_oarchive>;
template class detail::archive_serializer_map<emissions::xml_iarchive>;
template class basic_xml_iarchive<emissions::xml_iarchive>;
template class xml_iarchive_impl<emissions::xml_iarchive>;
} // namespace boost::archive

namespace emissions {

xml_form_error::xml_form_error(std::string message)
    : archive_exception(other_exception), message(std::move(message))
{
}

const char* xml_form_error::what() const noexcept
{
    return message.c_str();
}

} // namespace emissions
