// The text of values in the saved form: doubles, the random generator,
// lists, maps and optional values.

#include "xml_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Apart from doubles, the archive writes what the library's own does: its
// header, tags indented by depth, class information, numbers, flags and
// escaped text.
template <class Archive>
std::string library_form(unsigned flags)
{
    // Both archive types write the same four values: a vector, an optional, text that needs
    // escapes, and a nested map holding quotes, apostrophes, tag characters, non-ASCII bytes and
    // an empty key.
    std::ostringstream out;
    {
        // The archive is destroyed at the end of this block, so its trailer is in the text before
        // str() is taken.
        Archive archive(out, flags);
        const std::vector<unsigned> policies = {7, 2, 4000000000u};
        const std::optional<int> temp = -3;
        const std::string name = "a < b & c";
        const std::map<std::string, std::vector<std::optional<bool>>> nested = {
            {"\"quoted\" 'and' <tagged> \xc3\xa9", {true, std::nullopt, false}}, {"", {}}};
        archive << BOOST_SERIALIZATION_NVP(policies) << BOOST_SERIALIZATION_NVP(temp) << BOOST_SERIALIZATION_NVP(name)
                << BOOST_SERIALIZATION_NVP(nested);
    }
    return out.str();
}

TEST(XmlArchive, FramesItsItemsAsTheLibraryDoes)
{
    // Each case runs with the header and with no_header, because the header and the closing root
    // tag belong only to the first.
    for (const unsigned flags : {0u, unsigned(boost::archive::no_header)}) {
        const std::string text = library_form<emissions::xml_oarchive>(flags);
        // The text must match the library's output byte for byte.
        EXPECT_EQ(text, library_form<boost::archive::xml_oarchive>(flags));
        // `<` and `&` in text are escaped.
        EXPECT_NE(text.find("<name>a &lt; b &amp; c</name>"), std::string::npos) << text;
        // The closing boost_serialization tag is written only when flags is 0.
        EXPECT_EQ(text.find("</boost_serialization>") != std::string::npos, flags == 0) << text;
    }
}

// What `Archive` reads from `text` as the item `name`; nothing when it
// refuses the text.
template <class Archive, class T>
std::optional<T> read_by(const std::string& text, const char* name)
{
    // Only archive_exception turns into nothing; any other exception leaves read_by.
    try {
        std::istringstream in(text);
        Archive archive(in);
        // value starts value-initialized, for example 0.0 for a double.
        T value{};
        archive >> boost::serialization::make_nvp(name, value);
        return value;
    } catch (const boost::archive::archive_exception&) {
        return std::nullopt;
    }
}

// Reading takes what the library's grammar takes around tags and in text,
// and refuses what it refuses.
TEST(XmlArchive, ReadsTagsAndTextAsTheLibraryDoes)
{
    // This is a one-string archive holding x, and each case edits the first occurrence of its
    // `written` text.
    const std::string good = xml::write("name", std::string("x"));
    const struct {
        const char* written;
        const char* read;
        const char* value; // null: refused
    } cases[] = {
        {"<name>x</name>", "\n\t <name\r\n>x</name\t>", "x"},
        {"<name>x</name>", "<name version = \"3\" class_id_reference=\"-2\"\ttracking_level=\"7\">x</name>", "x"},
        {"<name>x</name>", "<name object_id=\"_4\" class_name=\"a &amp; b\">x</name>", "x"},
        {"<name>x<", "<name> a > b \"c\" 'd'\t<", " a > b \"c\" 'd'\t"},
        {"<name>x<", "<name>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x143;<", "<>&\"'ABC"},
        {"<name>x<", "<name><", ""},
        {"<name>x<", "<name>a&b<", nullptr},
        {"<name>x<", "<name>&#;<", nullptr},
        {"<name>x<", "<name>&#X41;<", nullptr},
        {"<name>x<", "<name>&#99999999999;<", nullptr},
        // Leading zeros are no limit; a code is cut to a byte, up to 32 bits.
        {"<name>x<", "<name>&#0000000065;&#x00000000042;&#4294967107;&#xFFFFFF44;<", "ABCD"},
        {"<name>x<", "<name>&#4294967296;<", nullptr},
        {"<name>x<", "<name>&#x100000041;<", nullptr},
        {"<name>x<", "<name>&#x;<", nullptr},
        {"<name>x<", "<name>&#+65;<", nullptr},
        {"<name>x<", "<name>&LT;<", nullptr},
        {"<name>x<", "<name>&nbsp;<", nullptr},
        {"<name>", "<name other=\"1\">", nullptr},
        {"<name>", "<name version='1'>", nullptr},
        {"<name>", "<name version=\"-1\">", nullptr},
        {"<name>", "<name version=\" 1\">", nullptr},
        {"<name>", "<name version=\"4294967296\">", nullptr},
        {"<name>", "<name object_id=\"4\">", nullptr},
        {"<name>", "<name class_name=\"a>b\">", nullptr},
        // A class name is taken as it stands, up to its quote.
        {"<name>x</name>", "<name class_name=\"a<b &nbsp; &#X41;\">x</name>", "x"},
        {"<name>", "<name version=\"1\"class_id=\"1\">", nullptr},
        {"<name>x</name>", "<name/>", nullptr},
        {"</name>", "</ name>", nullptr},
        {"</name>", "</name", nullptr},
        {"<name>", "<names>", nullptr},
        {"<name>x</name>", "<name>x", nullptr},
    };
    for (const auto& c : cases) {
        // With `<name>x<` only the start tag, the text and the `<` of the end tag are replaced, so
        // `<name><` gives `<name></name>` and an empty string; `<name>` cases edit only the start
        // tag, and `</name>` cases only the end tag.
        const std::string text = xml::replace(good, c.written, c.read);
        // Even the empty case overwrites `unread`, so a value that was never read shows up as a
        // mismatch.
        std::string value = "unread";
        if (c.value) {
            // A case with a value must read without error and give exactly that string.
            xml::read(text, "name", value);
            EXPECT_EQ(value, c.value) << c.read;
        } else {
            // A case with a null value must raise archive_exception, not some other exception.
            EXPECT_THROW(xml::read(text, "name", value), boost::archive::archive_exception) << c.read;
        }
        // The library itself reads text alike (its own checks of tags are
        // weaker, and a bad trailer ends the program from its destructor).
        if (std::string(c.written) == "<name>x<") {
            const auto library = read_by<boost::archive::xml_iarchive, std::string>(text, "name");
            // The library must accept exactly what the archive accepts and read the same string.
            EXPECT_EQ(library.has_value(), c.value != nullptr) << c.read;
            if (library && c.value) {
                EXPECT_EQ(*library, c.value) << c.read;
            }
        }
    }
}

TEST(XmlDouble, IsWrittenInGeneralNotationWith17Digits)
{
    struct double_case {
        double value;
        const char* text;
    };
    // Values are written with 17 significant digits in general notation: 0.1 shows its binary
    // error, 100 keeps no decimal point, 1e20 switches to an exponent, and NaN and the infinities
    // become nan, inf and -inf.
    const double_case cases[] = {
        {0.1, "0.10000000000000001"},
        {1.0 / 3, "0.33333333333333331"},
        {100, "100"},
        {-2.5, "-2.5"},
        {1e20, "1e+20"},
        {1.5e-7, "1.4999999999999999e-07"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        emissions::globe g;
        // start_year carries each value into a globe's text, and content extracts it from there.
        g.start_year = c.value;
        EXPECT_EQ(xml::content(xml::write("globe", g), "start_year"), c.text) << c.text;
    }
}

TEST(XmlDouble, ReadsBackAsTheSameDouble)
{
    // The list covers negative zero, subnormals, the largest and smallest normal magnitudes, the
    // infinities and NaN.
    const std::vector<double> values = {0.1,
                                        1.0 / 3,
                                        -0.0,
                                        2e-310,
                                        std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::max(),
                                        -std::numeric_limits<double>::min(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN()};
    std::vector<double> read;
    xml::read(xml::write("values", values), "values", read);
    ASSERT_EQ(read.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // NaN never equals itself, so it is checked with isnan; every other value must compare
        // equal.
        if (std::isnan(values[i]))
            EXPECT_TRUE(std::isnan(read[i]));
        else
            EXPECT_EQ(read[i], values[i]) << i;
        // signbit catches -0.0, which compares equal to 0.0.
        EXPECT_EQ(std::signbit(read[i]), std::signbit(values[i])) << i;
    }
}

// Apart from the output archive's own "nan", "inf" and "-inf", a double is
// read as the library's stream read it: the same texts give the same double,
// bit for bit, and the texts it refused are refused.
TEST(XmlDouble, ReadsWhatTheLibraryReads)
{
    // A double is written on its own as start_year, and each case puts its text in place of 2.5.
    const std::string good = xml::write("start_year", 2.5);
    const struct {
        const char* text;
        // Whether both readers accept the text.
        bool taken;
    } cases[] = {
        {"2.5", true},        {"2.5 \n\t\r", true}, {"+0.5", true},    {"+.5", true},     {"-.5e-3", true},
        {"5.", true},         {"00012", true},      {"1E5", true},     {"1e+05", true},   {"1e-400", true},
        {"-1e-400", true},    {"2e-324", true},     {"4e-324", true},  {"2e-310", true},  {" 2.5", false},
        {"\n2.5", false},     {"\t2.5", false},     {"2.5\v", false},  {"2.5\f", false},  {"", false},
        {".", false},         {"+", false},         {"-", false},      {"1e", false},     {"1e+", false},
        {"e5", false},        {"1e400", false},     {"-1e400", false}, {"0x10", false},   {"NaN", false},
        {"-nan", false},      {"nan(1)", false},    {"+inf", false},   {"INF", false},    {"infinity", false},
        {"-Infinity", false}, {"1.5.3", false},     {"--1", false},    {"1,5", false},    {"2.5x", false},
        {"2.5 3", false},     {"abc", false},
    };
    // Trailing space, tab, newline and carriage return are taken, while leading whitespace, \v and
    // \f are refused; 1e-400 underflows and is taken, while 1e400 overflows and is refused.
    for (const auto& c : cases) {
        // An empty case gives `<start_year></start_year>`.
        const std::string text = xml::replace(good, ">2.5<", std::string(">") + c.text + "<");
        const auto own = read_by<emissions::xml_iarchive, double>(text, "start_year");
        const auto library = read_by<boost::archive::xml_iarchive, double>(text, "start_year");
        // Each reader must take exactly the cases marked taken.
        EXPECT_EQ(own.has_value(), c.taken) << c.text;
        EXPECT_EQ(library.has_value(), c.taken) << c.text;
        if (own && library) {
            // memcmp compares the bytes, so -0.0 and 0.0 count as different results.
            EXPECT_EQ(std::memcmp(&*own, &*library, sizeof(double)), 0) << c.text << " " << *own << " " << *library;
        }
    }
    const auto read = [&](const char* text) {
        return read_by<emissions::xml_iarchive, double>(xml::replace(good, ">2.5<", text), "start_year");
    };
    // A leading plus sign is accepted.
    EXPECT_EQ(read(">+0.5<"), 0.5);
    // -1e-400 is below the smallest subnormal, so it reads as zero with its sign kept.
    const auto underflow = read(">-1e-400<");
    ASSERT_TRUE(underflow);
    EXPECT_EQ(*underflow, 0.0);
    EXPECT_TRUE(std::signbit(*underflow));
}

TEST(XmlGenerator, StateAfterOneDrawIsWrittenAsSeedAndDrawsContinue)
{
    // minstd_rand multiplies by 48271 modulo 2147483647, so seed 1 after one draw has state 48271.
    std::minstd_rand generator(1);
    generator();
    const std::string text = xml::write("rgen", generator);
    EXPECT_EQ(xml::children(text, {"rgen"}), std::vector<std::string>{"seed"});
    // The single seed element holds the current state, not the original seed.
    EXPECT_EQ(xml::content(text, "seed"), "48271");

    // Seeding with 12345 first shows that the read replaces the state.
    std::minstd_rand read(12345);
    xml::read(text, "rgen", read);
    EXPECT_EQ(read, generator);
    // The next draw is 48271 × 48271 mod 2147483647 = 182605794, the same as the original's.
    EXPECT_EQ(read(), 182605794u);
}

TEST(XmlGenerator, EveryReachableStateComesBack)
{
    // The states minstd_rand can reach run from 1 to 2147483646; both ends and 48271 are tried.
    for (const char* state : {"1", "2147483646", "48271"}) {
        std::minstd_rand read;
        // A default generator's text has seed 1, so `>1<` is where each state goes.
        xml::read(xml::replace(xml::write("rgen", std::minstd_rand()), ">1<", std::string(">") + state + "<"), "rgen",
                  read);
        // Writing the read generator again gives back the same state text.
        EXPECT_EQ(xml::content(xml::write("rgen", read), "seed"), state);
    }
}

TEST(XmlGenerator, StateThatTheGeneratorCannotReachFailsToRead)
{
    const std::string good = xml::write("rgen", std::minstd_rand());
    // The replacement below relies on the seed text being exactly `1`.
    ASSERT_EQ(xml::content(good, "seed"), "1");
    // 0 and 2147483647 lie outside the reachable range; the rest overflow, carry a sign or
    // whitespace, hold other characters, are empty or are hex.
    for (const char* bad : {"0", "2147483647", "4294967297", "99999999999999999999999", "-1", "+5", " 5", "5 ",
                            "12a", "", "0x10"}) {
        std::minstd_rand read;
        // These are refused with xml_form_error, not archive_exception.
        EXPECT_THROW(xml::read(xml::replace(good, ">1<", std::string(">") + bad + "<"), "rgen", read),
                     emissions::xml_form_error)
            << bad;
    }
}

TEST(XmlContainers, ListsCarryCountItemVersionAndItems)
{
    const std::vector<unsigned> policies = {3, 1, 4};
    const std::string text = xml::write("compatible_policies", policies);
    // A vector writes count, then item_version, then one item per element.
    EXPECT_EQ(xml::children(text, {"compatible_policies"}),
              (std::vector<std::string>{"count", "item_version", "item", "item", "item"}));
    EXPECT_EQ(xml::content(text, "count"), "3");
    EXPECT_EQ(xml::content(text, "item_version"), "0");
    // Starting from five nines shows that the vector is resized to the three items read.
    std::vector<unsigned> read = {9, 9, 9, 9, 9};
    xml::read(text, "compatible_policies", read);
    EXPECT_EQ(read, policies);

    const std::vector<emissions::globe> series(2);
    // A vector of globes records item_version 1, the globe's class version, where a vector of
    // unsigned gives 0.
    EXPECT_EQ(xml::content(xml::write("series", series), "item_version"), "1");
}

TEST(XmlContainers, OptionalValuesCarryInitializedAndThenItemVersionAndValue)
{
    emissions::agent_info living{"Ada", std::nullopt};
    std::string text = xml::write("agent", living);
    // An empty optional writes only initialized, with the text 0.
    EXPECT_EQ(xml::children(text, {"agent", "dead"}), std::vector<std::string>{"initialized"});
    EXPECT_EQ(xml::content(text, "initialized"), "0");

    emissions::agent_info dead{"Bo", emissions::agent_info::death_info{4, 9, std::nullopt, 11}};
    text = xml::write("agent", dead);
    EXPECT_EQ(xml::children(text, {"agent", "dead"}),
              (std::vector<std::string>{"initialized", "item_version", "value"}));
    // Searching from the dead tag skips any earlier item_version; the death record's own is 1.
    EXPECT_EQ(xml::content(text, "item_version", xml::find_tag(text, "dead")), "1");
    EXPECT_EQ(xml::children(text, {"agent", "dead", "value"}),
              (std::vector<std::string>{"turns", "killer_card", "killer_dealer", "cancelled_card"}));

    // The read starts from an agent whose death record is set, so reading the living agent must
    // clear it.
    emissions::agent_info read{"x", emissions::agent_info::death_info{}};
    xml::read(xml::write("agent", living), "agent", read);
    EXPECT_EQ(read.name, "Ada");
    EXPECT_FALSE(read.dead);
    xml::read(text, "agent", read);
    ASSERT_TRUE(read.dead);
    EXPECT_EQ(read.dead->turns, 4u);
    EXPECT_EQ(read.dead->killer_card, 9u);
    // killer_dealer was written empty and reads back empty.
    EXPECT_FALSE(read.dead->killer_dealer);
    EXPECT_EQ(read.dead->cancelled_card, 11u);
}

TEST(XmlContainers, TagsAreOneMapUnderBase)
{
    emissions::tag_map tags;
    // Even an empty tag map writes its entries inside a base element, as count and item_version.
    EXPECT_EQ(xml::children(xml::write("tags", tags), {"tags", "base"}),
              (std::vector<std::string>{"count", "item_version"}));

    tags["quiet"].perm = 2;
    tags["flood_1"].perm = -4;
    tags["flood_1"].temp = 3;
    const std::string text = xml::write("tags", tags);
    EXPECT_EQ(xml::children(text, {"tags", "base"}),
              (std::vector<std::string>{"count", "item_version", "item", "item"}));
    EXPECT_EQ(xml::children(text, {"tags", "base", "item"}), (std::vector<std::string>{"first", "second"}));
    // flood_1 is written before quiet, although quiet was added first.
    EXPECT_EQ(xml::content(text, "first"), "flood_1");
    // Each tag's value has perm and an optional temp.
    EXPECT_EQ(xml::children(text, {"tags", "base", "item", "second"}), (std::vector<std::string>{"perm", "temp"}));
    EXPECT_EQ(xml::children(text, {"tags", "base", "item", "second", "temp"}),
              (std::vector<std::string>{"initialized", "item_version", "value"}));
    // The first value element is flood_1's temp, 3.
    EXPECT_EQ(xml::content(text, "value"), "3");
    const std::size_t quiet = text.find("<first>quiet</first>");
    ASSERT_NE(quiet, std::string::npos);
    // quiet's temp is unset: its initialized is 0 and no value element follows anywhere after it.
    EXPECT_EQ(xml::content(text, "initialized", quiet), "0");
    EXPECT_EQ(text.find("<value>", quiet), std::string::npos);

    emissions::tag_map read;
    // The stale entry must be gone after the read, leaving exactly two.
    read["stale"].perm = 1;
    xml::read(text, "tags", read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read["flood_1"].perm, -4);
    EXPECT_EQ(read["flood_1"].temp, 3);
    EXPECT_EQ(read["quiet"].perm, 2);
    // quiet's temp reads back empty.
    EXPECT_FALSE(read["quiet"].temp);
}

TEST(XmlContainers, ResourceVectorsAreTenNamedAmounts)
{
    emissions::new_resources resources;
    for (std::size_t i = 0; i < emissions::new_resources::count; ++i)
        resources[i] = i + 0.5;
    const std::string text = xml::write("resources", resources);
    // A resource vector writes its ten amounts as named elements in this fixed order, not as a
    // list with a count.
    EXPECT_EQ(xml::children(text, {"resources"}),
              (std::vector<std::string>{"uranium", "water", "coal", "gas", "fueloil", "energy",
                                        "transport_pers_local", "transport_frght_local", "transport_pers_intl",
                                        "transport_frght_intl"}));
    // fueloil is index 4, so it holds 4 + 0.5.
    EXPECT_EQ(xml::content(text, "fueloil"), "4.5");
    emissions::new_resources read;
    xml::read(text, "resources", read);
    for (std::size_t i = 0; i < emissions::new_resources::count; ++i)
        EXPECT_EQ(read[i], i + 0.5);
}

} // namespace
