#ifndef VRDN_EMISSIONS_XML_DETAIL_XML_INSTANTIATE_H
#define VRDN_EMISSIONS_XML_DETAIL_XML_INSTANTIATE_H

#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_containers.h"
#include "emissions/xml/xml_form.h"

// Builds a record's serialize operation for the two XML archives. Used in
// the namespace that declares the operation.
#define VRDN_XML_FORM(Type)                                                          \
    template void serialize(::emissions::xml_oarchive&, Type&, const unsigned);      \
    template void serialize(::emissions::xml_iarchive&, Type&, const unsigned);

#endif
