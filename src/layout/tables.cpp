/*
 * Builds the two name-keyed tables that the layout code reads: font families mapped to their four
 * face files, and style names mapped to partial text styles. Each table is written as a fixed
 * array of name/value rows. On every call, build copies that array into a fresh std::map that is
 * returned by value, so each caller gets its own copy.
 */
#include "layout/detail/tables.h"

#include <cstddef>
#include <utility>

namespace Layout {
namespace detail {

namespace {

// Copies the rows in array order. N comes from the array's own type, so adding a row needs no
// separate count kept in step.
template <class Value, std::size_t N>
std::map<std::string, Value> build(const std::pair<const char*, Value> (&rows)[N])
{
    std::map<std::string, Value> table;
    // emplace leaves an existing key untouched, so a name listed twice would keep its first row
    // and silently drop the later one.
    for (const auto& row : rows)
        table.emplace(row.first, row.second);
    return table;
}

} // namespace

// Each row's four files are picked by bold and italic. A family whose four slots name the same
// file, such as DejaVuSansMono, gives the same face whatever bold and italic are asked for.
std::map<std::string, font_data> font_table()
{
    using row = std::pair<const char*, font_data>;
    // family: regular, bold, italic, bold italic
    static const row rows[] = {
        {"DejaVuSans", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
        {"DejaVuSansMono", {"DejaVuSansMono.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono.ttf"}},
        {"vollkorn", {"Vollkorn/Vollkorn.otf", "Vollkorn/Vollkorn-Bold.otf", "Vollkorn/Vollkorn-Italic.otf",
                      "Vollkorn/Vollkorn-BoldItalic.otf"}},
        {"DroidSerif", {"DroidFonts/DroidSerif-Regular.ttf", "DroidFonts/DroidSerif-Bold.ttf",
                        "DroidFonts/DroidSerif-Italic.ttf", "DroidFonts/DroidSerif-BoldItalic.ttf"}},
        {"Droid", {"DroidFonts/DroidSansFallback.ttf", "DroidFonts/DroidSans-Bold.ttf",
                   "DroidFonts/DroidSansFallback.ttf", "DroidFonts/DroidSans-Bold.ttf"}},
        {"cheboygan", {"cheboygan/Cheboyga.ttf", "cheboygan/Cheboyga.ttf", "cheboygan/Cheboyga.ttf",
                       "cheboygan/Cheboyga.ttf"}},
        {"MutantA", {"MutantA/MutantA-MediumOblique.ttf", "MutantA/MutantA-MediumOblique.ttf",
                     "MutantA/MutantA-MediumOblique.ttf", "MutantA/MutantA-MediumOblique.ttf"}},
        {"Gothic", {"League_Gothic.otf", "League_Gothic.otf", "League_Gothic.otf", "League_Gothic.otf"}},
    };
    return build(rows);
}

// An empty field leaves that property unset. Of all the rows, only "default" sets all six, so
// styles like "strong" or "red" carry just the one property they name.
std::map<std::string, style_data> style_table()
{
    using Ogre::ColourValue;
    const ColourValue black = ColourValue::Black;
    const ColourValue white = ColourValue::White;
    const ColourValue yellow(1.0f, 1.0f, 0.0f, 1.0f);
    // Channels are floats from 0 to 1; gold is written as 0–255 byte values divided by 255.
    const ColourValue gold(199.0f / 255.0f, 171.0f / 255.0f, 64.0f / 255.0f, 1.0f);
    using row = std::pair<const char*, style_data>;
    // style: colour, font, bold, italic, outline, outline width ({} = absent)
    const row rows[] = {
        {"default", {black, "vollkorn", false, false, false, 0u}},
        {"bad", {ColourValue(0.5f, 0.0f, 0.0f, 1.0f), {}, {}, {}, {}, {}}},
        {"good", {ColourValue(0.0f, 0.7f, 0.0f, 1.0f), {}, {}, {}, {}, {}}},
        {"card_fg", {yellow, "Droid", true, {}, true, 6u}},
        {"vollkorn", {{}, "vollkorn", {}, {}, {}, {}}},
        {"droid", {{}, "Droid", {}, {}, {}, {}}},
        {"card_text", {black, "vollkorn", {}, {}, {}, {}}},
        {"dejamono", {black, "DejaVuSansMono", {}, {}, {}, {}}},
        {"card_title", {black, "MutantA", {}, {}, false, {}}},
        {"impact", {white, "vollkorn", {}, {}, true, 2u}},
        {"gothic", {white, "Gothic", {}, {}, true, 6u}},
        {"intro", {gold, "MutantA", {}, {}, true, 6u}},
        {"hq_btn", {black, "vollkorn", true, {}, {}, {}}},
        {"strong", {{}, {}, true, {}, {}, {}}},
        {"em", {{}, {}, {}, true, {}, {}}},
        {"red", {ColourValue::Red, {}, {}, {}, {}, {}}},
        {"blue", {ColourValue::Blue, {}, {}, {}, {}, {}}},
        {"black", {black, {}, {}, {}, {}, {}}},
        {"white", {white, {}, {}, {}, {}, {}}},
        {"yellow", {yellow, {}, {}, {}, {}, {}}},
        {"gold", {gold, {}, {}, {}, {}, {}}},
        // Named "cyan" in the scripts, but magenta on screen: kept as scripts see it.
        {"cyan", {ColourValue(1.0f, 0.0f, 1.0f, 1.0f), {}, {}, {}, {}, {}}},
        {"title", {white, "cheboygan", {}, {}, true, 6u}},
        {"menu", {black, "cheboygan", {}, {}, {}, {}}},
        {"datawhite", {white, "cheboygan", {}, {}, true, 2u}},
    };
    return build(rows);
}

} // namespace detail
} // namespace Layout
