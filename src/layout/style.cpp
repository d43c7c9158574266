/*
 * merge lays each present field of an upper style over a lower one and leaves absent fields alone.
 * slot picks a family's file for a weight and slant, taking bold_italic when both are set.
 */
#include "layout/style.h"

namespace Layout {

namespace {

template <class T>
void take(std::optional<T>& field, const std::optional<T>& over)
{
    if (over)
        field = over;
}

} // namespace

void style_data::merge(const style_data& over)
{
    take(colour, over.colour);
    take(font, over.font);
    take(bold, over.bold);
    take(italic, over.italic);
    take(outline, over.outline);
    take(outline_width, over.outline_width);
}

const std::string& font_data::slot(bool want_bold, bool want_italic) const
{
    if (want_bold && want_italic)
        return bold_italic;
    if (want_bold)
        return bold;
    if (want_italic)
        return italic;
    return regular;
}

} // namespace Layout
