// Saved games come from outside: forged counts, generator states and array
// sizes make reading fail with an archive error, never crash or exhaust
// memory.

#include "xml_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A globe of two filled regions with a little of every list.
std::string globe_text()
{
    emissions::globe g;
    g.regions["Africa"] = xml::filled_region();
    g.regions["Europe"] = xml::filled_region();
    g.historical_emissions_co2 = {1, 2, 3};
    g.historical_forcing = {0.5};
    g.tags["war"].perm = 1;
    g.card_scan.resize(1);
    return xml::write("globe", g);
}

void expect_refused(const std::string& text, const std::string& what)
{
    emissions::globe read;
    EXPECT_THROW(xml::read(text, "globe", read), boost::archive::archive_exception) << what;
}

// The text with the "count" of the first element `list` set to `count`.
std::string with_count(const std::string& text, const std::string& list, const std::string& count)
{
    const std::size_t at = text.find("<count>", xml::find_tag(text, list));
    const std::size_t end = text.find("</count>", at);
    return text.substr(0, at) + "<count>" + count + text.substr(end);
}

TEST(XmlOutsideInput, ForgedCountsFail)
{
    const std::string text = globe_text();
    for (const std::string list : {"regions", "historical_emissions_co2", "historical_forcing", "card_scan", "base",
                                   "compatible_policies", "slot_history", "r_attr"}) {
        for (const std::string count : {"4000000000", "18446744073709551615", "-1", "1000000"})
            expect_refused(with_count(text, list, count), list + " count " + count);
        expect_refused(with_count(text, list, "x"), list + " count x");
    }
    // A list of globes whose count would need a terabyte reserves nothing of it.
    const std::vector<emissions::globe> series(1);
    const std::string series_text = xml::write("series", series);
    std::vector<emissions::globe> read;
    EXPECT_THROW(xml::read(with_count(series_text, "series", "4000000000"), "series", read),
                 boost::archive::archive_exception);
}

TEST(XmlOutsideInput, GeneratorStateOfZeroFails)
{
    const std::string text = globe_text();
    ASSERT_EQ(xml::content(text, "seed"), "1");
    for (const char* seed : {"0", "2147483647", "", "one"}) {
        emissions::globe read;
        EXPECT_THROW(xml::read(xml::replace(text, "<seed>1<", std::string("<seed>") + seed + "<"), "globe", read),
                     emissions::xml_form_error)
            << seed;
    }
}

TEST(XmlOutsideInput, FixedSizesAreChecked)
{
    const std::string text = globe_text();
    for (const std::string array : {"ages", "slots", "slot_history", "resource_exports"}) {
        expect_refused(xml::drop_last_child(text, array), array + " one short");
        expect_refused(xml::repeat_last_child(text, array), array + " one too many");
    }
    emissions::globe read;
    xml::read(text, "globe", read);
    EXPECT_EQ(read.regions.size(), 2u);
}

TEST(XmlOutsideInput, MalformedTextFails)
{
    const std::string text = globe_text();
    for (const std::string& bad :
         {text.substr(0, text.size() / 2), xml::replace(text, "<banned>", "<banished>"),
          xml::replace(text, "</start_year>", "</start_yea>"), xml::replace(text, "<abandoned>1<", "<abandoned>7<"),
          xml::replace(text, "<globe ", "<glob "), std::string("<?xml version=\"1.0\"?>"),
          // End tags longer than the name expected, inside and at the top.
          xml::replace(text, "</start_year>", "</start_year_and_more>"), xml::replace(text, "</globe>", "</globes>")})
        expect_refused(bad, bad.substr(0, 80) + "...");
}

} // namespace
