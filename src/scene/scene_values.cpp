/*
 * Helpers that read scene-file XML attributes and child elements into strings, reals, bools,
 * vectors, colours and quaternions. Optional readers return their fallback only when the attribute
 * is absent. A missing required attribute throws std::logic_error from required_text. A value that
 * is present but rejected throws std::runtime_error from check_attribute, naming the element, the
 * attribute and its text. Composite parsers read their components one statement at a time, so the
 * first missing component is the one reported.
 */
#include "scene/detail/scene_values.h"

#include "core/checked_numbers.h"
#include "core/logging.h"
#include "scene/detail/tinyxml.h"

#include <OGRE/OgreLogManager.h>
#include <OGRE/OgreMath.h>
#include <OGRE/OgreStringConverter.h>

#include <iostream>
#include <stdexcept>

namespace scene_file {

std::string get_attribute(const TiXmlElement& element, const char* name, const std::string& fallback)
{
    const char* value = element.Attribute(name);
    // An attribute that is present but empty gives "", not the fallback.
    return value ? std::string(value) : fallback;
}

namespace {

// The real of an attribute's text.
Ogre::Real real(const TiXmlElement& element, const char* name, const char* text)
{
    // Only a non-finite result is refused here; the check quotes the attribute's text.
    const Ogre::Real value = Ogre::StringConverter::parseReal(text);
    check_attribute(element, name, checked::finite_float(value), "is not a finite number");
    return value;
}

} // namespace

Ogre::Real get_attribute_real(const TiXmlElement& element, const char* name, Ogre::Real fallback)
{
    const char* value = element.Attribute(name);
    // The fallback is returned unchecked; a present attribute must parse to a finite number.
    return value ? real(element, name, value) : fallback;
}

bool get_attribute_bool(const TiXmlElement& element, const char* name, bool fallback)
{
    const char* value = element.Attribute(name);
    // Any present text other than exactly "true", such as "True" or "1", gives false rather than
    // the fallback.
    return value ? std::string(value) == "true" : fallback;
}

std::string required_text(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    if (!value)
        throw std::logic_error("[SceneLoader] <" + element.ValueStr() + "> lacks the attribute \"" + name + "\"");
    return value;
}

Ogre::Real required_real(const TiXmlElement& element, const char* name)
{
    // Throws std::logic_error when absent and std::runtime_error when not finite.
    return real(element, name, required_text(element, name).c_str());
}

void check_attribute(const TiXmlElement& element, const char* name, bool accepted, const char* what)
{
    // The quoted text is the raw attribute, e.g. aspectRatio="-2" gives [SceneLoader] <camera>
    // attribute "aspectRatio": "-2" is below 0.
    if (!accepted)
        throw std::runtime_error("[SceneLoader] <" + element.ValueStr() + "> attribute \"" + name + "\": \"" +
                                 get_attribute(element, name) + "\" " + what);
}

Ogre::Vector3 parse_vector3(const TiXmlElement& element)
{
    // Separate statements fix the order x, y, z, which function arguments would not.
    const Ogre::Real x = required_real(element, "x");
    const Ogre::Real y = required_real(element, "y");
    const Ogre::Real z = required_real(element, "z");
    return {x, y, z};
}

Ogre::ColourValue parse_colour(const TiXmlElement& element)
{
    const Ogre::Real r = required_real(element, "r");
    const Ogre::Real g = required_real(element, "g");
    const Ogre::Real b = required_real(element, "b");
    return Ogre::ColourValue(r, g, b, get_attribute_real(element, "a", 1));
}

namespace {

// The rotation itself when the engine's own normalising makes it a unit
// quaternion: it divides by the length, so a length of 0, or one whose square
// is 0 or infinite as a float, would leave NaN, infinite or zero parts.
Ogre::Quaternion unit_rotation(const TiXmlElement& element, const Ogre::Quaternion& rotation)
{
    // Only a copy is normalised, to test the rotation.
    Ogre::Quaternion unit = rotation;
    unit.normalise();
    const bool finite = checked::finite_float(unit.w) && checked::finite_float(unit.x) &&
                        checked::finite_float(unit.y) && checked::finite_float(unit.z);
    if (!finite || unit == Ogre::Quaternion::ZERO)
        throw std::runtime_error("[SceneLoader] <" + element.ValueStr() + "> gives the quaternion " +
                                 Ogre::StringConverter::toString(rotation) + ", which cannot be made of unit length");
    // The caller receives the rotation as given, not the normalised copy.
    return rotation;
}

} // namespace

Ogre::Quaternion parse_quaternion(const TiXmlElement& element)
{
    // The forms are tried in the order qx, axisX, angleX; the presence of that one attribute picks
    // the form, and then all of its attributes are required.
    if (element.Attribute("qx")) {
        const Ogre::Real x = required_real(element, "qx");
        const Ogre::Real y = required_real(element, "qy");
        const Ogre::Real z = required_real(element, "qz");
        const Ogre::Real w = required_real(element, "qw");
        return unit_rotation(element, {w, x, y, z});
    }
    if (element.Attribute("axisX")) {
        const Ogre::Real x = required_real(element, "axisX");
        const Ogre::Real y = required_real(element, "axisY");
        const Ogre::Real z = required_real(element, "axisZ");
        const Ogre::Real angle = required_real(element, "angle");
        Ogre::Quaternion rotation;
        // The angle is converted from the engine's configured angle unit to radians.
        rotation.FromAngleAxis(Ogre::Radian(Ogre::Math::AngleUnitsToRadians(angle)), Ogre::Vector3(x, y, z));
        return unit_rotation(element, rotation);
    }
    if (element.Attribute("angleX")) {
        // Read (all three are required) but without a rotation of their own.
        for (const char* name : {"angleX", "angleY", "angleZ"})
            required_real(element, name);
        return Ogre::Quaternion::IDENTITY;
    }
    // An element of no known form is only logged, to standard error, and gives the identity
    // rotation.
    logging::write_line(std::cerr, "SceneLoader::parse_quaternion invalid node recieved!");
    return Ogre::Quaternion::IDENTITY;
}

const TiXmlElement* first(const TiXmlElement& element, const char* name)
{
    // Null when there is no child element of that name.
    return element.FirstChildElement(name);
}

const TiXmlElement* next(const TiXmlElement& element, const char* name)
{
    // The next sibling of the same name, for walking repeated children after first.
    return element.NextSiblingElement(name);
}

void log_line(const std::string& text)
{
    Ogre::LogManager::getSingleton().logMessage("[SceneLoader] " + text);
}

} // namespace scene_file
