#ifndef VRDN_SCENE_DETAIL_SCENE_VALUES_H
#define VRDN_SCENE_DETAIL_SCENE_VALUES_H

// The value kinds of a scene file's attributes and value elements. A real is
// read as the engine reads numbers (text that does not begin with one reads
// as 0); a boolean is true only when written exactly "true". A required
// attribute that is missing is a std::logic_error naming the element and the
// attribute. A value that the engine would end the process on is refused
// with a std::runtime_error naming the element, the attribute and its text: a
// real that is not finite as a float ("nan", "inf", "1e999"), and the values
// that `check_attribute` is asked about.

#include <OGRE/OgreColourValue.h>
#include <OGRE/OgreQuaternion.h>
#include <OGRE/OgreVector.h>

#include <cstddef>
#include <string>

class TiXmlElement;

namespace scene_file {

std::string get_attribute(const TiXmlElement& element, const char* name, const std::string& fallback = "");
Ogre::Real get_attribute_real(const TiXmlElement& element, const char* name, Ogre::Real fallback = 0);
bool get_attribute_bool(const TiXmlElement& element, const char* name, bool fallback = false);
// A text and a real that must be present.
std::string required_text(const TiXmlElement& element, const char* name);
Ogre::Real required_real(const TiXmlElement& element, const char* name);

// Refuses the attribute `name` of the element unless `accepted`, with the
// text "[SceneLoader] <element> attribute "name": "text" <what>".
void check_attribute(const TiXmlElement& element, const char* name, bool accepted, const char* what);

// "x", "y", "z", all required.
Ogre::Vector3 parse_vector3(const TiXmlElement& element);
// "r", "g", "b" required, "a" 1 when absent.
Ogre::ColourValue parse_colour(const TiXmlElement& element);
// The first present of "qx" (a quaternion), "axisX" (an angle about an axis)
// and "angleX" (read, then the identity); with none of them the identity,
// with a line on standard error. A rotation that the engine cannot make a
// unit quaternion (of length 0, or too short or long for floats) is refused.
Ogre::Quaternion parse_quaternion(const TiXmlElement& element);

// The first child of that name, or null.
const TiXmlElement* first(const TiXmlElement& element, const char* name);
// The next sibling of that name, or null.
const TiXmlElement* next(const TiXmlElement& element, const char* name);

// `read` for every child of that name, in document order.
template <class Read>
void each(const TiXmlElement& element, const char* name, Read read)
{
    for (const TiXmlElement* child = first(element, name); child; child = next(*child, name))
        read(*child);
}

// A keyword of an attribute and what it selects.
template <class Value>
struct keyword {
    const char* text;
    Value value;
};

// The value of `text` in the table, or null when it is none of its keywords.
template <class Value, std::size_t count>
const Value* find_keyword(const std::string& text, const keyword<Value> (&table)[count])
{
    for (const keyword<Value>& entry : table)
        if (text == entry.text)
            return &entry.value;
    return nullptr;
}

// One line of the engine log: "[SceneLoader] " followed by `text`.
void log_line(const std::string& text);

} // namespace scene_file

#endif
