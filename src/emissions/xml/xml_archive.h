#ifndef VRDN_EMISSIONS_XML_XML_ARCHIVE_H
#define VRDN_EMISSIONS_XML_XML_ARCHIVE_H

// The XML archives that hold saved games. Include only where the XML form is
// written or read: the archive library's headers are heavy.

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include <boost/archive/basic_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

namespace emissions {

// The library's XML output archive, except for doubles: a finite double is
// written in general notation with 17 significant digits (0.1 as
// "0.10000000000000001"), so that reading gives back the same double, and a
// value that is not finite as "nan", "inf" or "-inf".
//
// The text is the library's to the byte, but it goes straight into the
// stream's buffer: the library writes tags, indentation and names one
// character at a time through the stream, and numbers through the stream's
// formatting, which made writing cost as much as compressing the text. So
// the archive takes over, through the library's own hooks, the writing of
// characters, names, strings and the primitive values of the model, and the
// layout of start and end tags.
class xml_oarchive : public boost::archive::xml_oarchive_impl<xml_oarchive> {
public:
    explicit xml_oarchive(std::ostream& os, unsigned flags = 0);
    // Ends the archive, unless an exception is on its way.
    ~xml_oarchive() override;

protected:
    friend class boost::archive::detail::interface_oarchive<xml_oarchive>;
    friend class boost::archive::basic_xml_oarchive<xml_oarchive>;
    friend class boost::archive::save_access;

    void put(char c);
    void put(const char* text);

    using boost::archive::xml_oarchive_impl<xml_oarchive>::save;
    void save(const double& value);
    void save(const bool& value);
    void save(const int& value);
    void save(const unsigned& value);
    void save(const unsigned long& value);
    void save(const boost::archive::version_type& value);
    void save(const boost::serialization::item_version_type& value);
    void save(const boost::serialization::collection_size_type& value);
    // Escaped as the library escapes text.
    void save(const std::string& text);
    void save(const char* text);

    // A start tag is left open for the attributes of the library's class
    // information; the next tag or value closes it.
    void save_start(const char* name);
    void save_end(const char* name);

private:
    // Unformatted output into the stream's buffer, failing the stream as its
    // own output would: nothing is written once it has failed.
    void write(const char* text, std::size_t size);
    void write_escaped(const char* text, std::size_t size);
    // The library's check before a value: a failed stream throws.
    void check_stream() const;
    template <class Integer>
    void save_integer(Integer value);
    // Closes a start tag still open for attributes.
    void end_preamble();
    void indent();

    // Whether the archive has its header, and so its trailer. The library's
    // base would write the trailer only after this archive has been
    // destroyed, reaching it through a cast to this type that is no longer
    // valid; so the base is always told there is no header.
    bool framed;
    // The layout of tags, kept here in place of the library's own (private)
    // state, which its start and end tags, no longer used, would keep.
    unsigned depth = 0;
    bool pending_preamble = false;
    bool indent_next = false;
};

// The library's XML input archive, except that it checks the name of every
// start and end tag as a whole (the library's own check of end tags reads the
// expected name as far as the length of the tag found, past its end when that
// tag is longer), and that it reads every form of double the output archive
// writes, "nan", "inf" and "-inf" included (no other spelling of them).
// Other doubles are read as the library's stream reads them: a sign ('+'
// too), digits with one point at most and an exponent, white space after
// them but none before; a value too small for a double is 0, one too large
// is refused, as is text that is not one whole number.
//
// Tags, doubles and strings are read straight from the stream's buffer and
// taken apart where they stand: the library copies each tag into a string a
// character at a time through the stream and then runs its grammar over the
// copy, which made reading cost several times decompressing the text. The
// reading accepts what the library's grammar accepts: white space around
// tags, the attributes "class_id" (and any name that begins so), "object_id"
// (likewise), "tracking_level", "version" and "class_name", each quoted with
// '"' ("class_name" taken as it stands, up to its quote, a '<' included),
// and in text the five named references and "&#N;" and "&#xH;" (any number
// of leading zeros, a code of 32 bits at most, cut to a byte). Other values
// and the document's head are the library's to read.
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
    void load(std::string& text);
    void load_start(const char* name);
    void load_end(const char* name);

private:
    // The next character of the stream, or EOF; a failure of the stream's
    // buffer (a layer under it refusing the bytes, for one) fails the stream
    // as its own input would.
    int peek();
    void skip();
    // Skips white space; whether there was any.
    bool skip_space();
    // Takes `c`, or throws the library's stream error.
    void expect(char c);
    // Reads a tag's name; whether it is `name` (null matches any).
    bool read_name(const char* name);
    void read_attribute();
    // Reads text up to the next '<' (left unread), references replaced;
    // false on malformed text or the end of the stream.
    bool read_text(std::string& text);
    // Takes a reference after its '&'; false when it is none.
    bool read_reference(std::string& text);
    // The digits of an attribute's number up to its closing quote.
    template <class Number>
    Number read_number(bool is_signed);
    // A tag whose name is not `name`: the library's tag-mismatch error.
    void check_tag(bool matches, const char* name) const;

    // The text of the double or attribute name being read, kept for its room.
    std::string scratch;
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
