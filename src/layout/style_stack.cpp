/*
 * Each open pushes the merged style for the new top of the stack. It copies the current merge and
 * lays the named style over it, or shares the current pointer when the named style would change no
 * field; close pops. Example: with red already in force, opening a style that only sets red shares
 * the same object.
 */
#include "layout/detail/style_stack.h"

namespace Layout {
namespace detail {

namespace {

template <class T>
bool changes(const std::optional<T>& field, const std::optional<T>& over)
{
    // An absent field changes nothing, nor does one equal to the value in force.
    return over && over != field;
}

// Whether laying `over` on `style` changes any of its fields.
bool changes(const style_data& style, const style_data& over)
{
    return changes(style.colour, over.colour) || changes(style.font, over.font) || changes(style.bold, over.bold) ||
           changes(style.italic, over.italic) || changes(style.outline, over.outline) ||
           changes(style.outline_width, over.outline_width);
}

} // namespace

StyleStack::StyleStack(const std::map<std::string, style_data>& styles)
    : styles(styles), base(std::make_shared<const style_data>(styles.at("default")))
{
    open_styles.push_back(base);
}

bool StyleStack::open(const std::string& name)
{
    auto found = styles.find(name);
    const bool known = found != styles.end();
    if (!known)
        found = styles.begin();
    // A style that changes nothing shares the one below it.
    if (!changes(*current(), found->second)) {
        std::shared_ptr<const style_data> same = current();
        open_styles.push_back(std::move(same));
    } else {
        auto merged = std::make_shared<style_data>(*current());
        merged->merge(found->second);
        open_styles.push_back(std::move(merged));
    }
    return known;
}

void StyleStack::close()
{
    if (!open_styles.empty())
        open_styles.pop_back();
}

const std::shared_ptr<const style_data>& StyleStack::current() const
{
    // Once close has popped every entry, the bottom one included, the stack falls back to base.
    return open_styles.empty() ? base : open_styles.back();
}

} // namespace detail
} // namespace Layout
