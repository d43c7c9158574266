/*
 * Turns a script's position array {a, anchor, ra, offset} into a Toolkit::position_t. The
 * constructor copies up to four elements in that order, not_finite checks the placing values, and
 * to_position adds the anchor's name and rescales the offset.
 */
#include "frontend/scriptable/window/detail/positions.h"

#include "core/checked_numbers.h"
#include "toolkit/manager.h"

#include <iterator>
#include <utility>

namespace Scriptable::detail {

position_array::position_array(const std::vector<double>& elements)
{
    double* const fields[] = {&a, &anchor, &ra, &offset};
    for (std::size_t i = 0; i < elements.size() && i < std::size(fields); ++i)
        *fields[i] = elements[i];
}

std::optional<double> position_array::not_finite() const
{
    for (double placing : {a, ra, offset})
        if (!checked::finite_float(placing))
            return placing;
    return std::nullopt;
}

Toolkit::position_t position_array::to_position(std::string anchor_name) const
{
    return Toolkit::position_t{a, std::move(anchor_name), ra, offset / Toolkit::Manager::magic_height};
}

} // namespace Scriptable::detail
