#ifndef VRDN_LAYOUT_DETAIL_STYLE_STACK_H
#define VRDN_LAYOUT_DETAIL_STYLE_STACK_H

#include "layout/style.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Layout {
namespace detail {

// The styles opened and not yet closed in one drawing call, bottom first,
// starting as the one name "default". Each entry is the "default" style with
// every style from the bottom up to it laid over it, so opening or closing a
// style costs the same however many are open, and a glyph keeps the merged
// style of its place by sharing it.
class StyleStack {
public:
    // `styles` is the engine's style table ("default" and at least one more);
    // it must outlive the stack.
    explicit StyleStack(const std::map<std::string, style_data>& styles);

    // Opens a style by name; a name the table lacks opens the table's first
    // style in its place, and false is returned.
    bool open(const std::string& name);
    // Closes the innermost style; nothing when none is open.
    void close();

    // The merged style in force (every field present): "default" when no
    // style is open.
    const std::shared_ptr<const style_data>& current() const;

private:
    const std::map<std::string, style_data>& styles;
    const std::shared_ptr<const style_data> base;
    std::vector<std::shared_ptr<const style_data>> open_styles;
};

} // namespace detail
} // namespace Layout

#endif
