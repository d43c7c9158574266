#ifndef VRDN_EMISSIONS_XML_XML_ARCHIVE_H
#define VRDN_EMISSIONS_XML_XML_ARCHIVE_H

// The XML archives that hold saved games. Include only where the XML form is
// written or read: the archive library's headers are heavy.

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include <istream>
#include <ostream>
#include <string>

namespace emissions {

// The library's XML output archive, except for doubles: a finite double is
// written in general notation with 17 significant digits (0.1 as
// "0.10000000000000001"), so that reading gives back the same double, and a
// value that is not finite as "nan", "inf" or "-inf".
class xml_oarchive : public boost::archive::xml_oarchive_impl<xml_oarchive> {
public:
    explicit xml_oarchive(std::ostream& os, unsigned flags = 0);
    // Ends the archive, unless an exception is on its way.
    ~xml_oarchive() override;

protected:
    friend class boost::archive::detail::interface_oarchive<xml_oarchive>;
    friend class boost::archive::basic_xml_oarchive<xml_oarchive>;
    friend class boost::archive::save_access;

    using boost::archive::xml_oarchive_impl<xml_oarchive>::save;
    void save(const double& value);

private:
    // Whether the archive has its header, and so its trailer. The library's
    // base would write the trailer only after this archive has been
    // destroyed, reaching it through a cast to this type that is no longer
    // valid; so the base is always told there is no header.
    bool framed;
};

// The library's XML input archive, except that it checks the name of every
// start and end tag as a whole (the library's own check of end tags reads the
// expected name as far as the length of the tag found, past its end when that
// tag is longer), and that it reads every form of double the output archive
// writes, "nan", "inf" and "-inf" included, refusing text that is not one
// whole number.
class xml_iarchive : public boost::archive::xml_iarchive_impl<xml_iarchive> {
public:
    explicit xml_iarchive(std::istream& is, unsigned flags = 0);
    ~xml_iarchive() override = default;

protected:
    friend class boost::archive::detail::interface_iarchive<xml_iarchive>;
    friend class boost::archive::basic_xml_iarchive<xml_iarchive>;
    friend class boost::archive::load_access;

    using boost::archive::xml_iarchive_impl<xml_iarchive>::load;
    void load(double& value);
    void load_start(const char* name);
    void load_end(const char* name);

private:
    // A tag whose name is not `name`: the library's tag-mismatch error.
    void check_tag(const char* name) const;
};

// A saved form that parses but holds what the model refuses (a random
// generator state out of range, for example). Callers catch it with the
// archive library's own errors.
class xml_form_error : public boost::archive::archive_exception {
public:
    explicit xml_form_error(std::string message);
    const char* what() const noexcept override;

private:
    std::string message;
};

} // namespace emissions

#endif
