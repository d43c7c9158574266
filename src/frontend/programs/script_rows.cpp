/*
 * Opens a program's rows as engine objects appear: available() turns the non-null objects into a
 * bit mask of needs, and open_ready opens each row whose needs fit in that mask. Repeated calls
 * with more objects open the remaining rows, each at most once.
 */
#include "frontend/programs/script_rows.h"

unsigned script_objects::available() const
{
    return (waits ? needs_waits : needs_nothing) | (frame_signal ? needs_frame_signal : needs_nothing) |
           (achievements ? needs_achievements : needs_nothing) | (root ? needs_root : needs_nothing) |
           (toolkit ? needs_toolkit : needs_nothing) | (keyboard ? needs_keyboard : needs_nothing) |
           (animations ? needs_animations : needs_nothing) | (satellite ? needs_satellite : needs_nothing) |
           (markers ? needs_markers : needs_nothing) | (tags ? needs_tags : needs_nothing) |
           (sky ? needs_sky : needs_nothing);
}

script_assembly::script_assembly(script_table rows)
    : rows(rows), opened(rows.count, false)
{
}

void script_assembly::open_ready(Coro::Sched& sched, const script_objects& objects)
{
    const unsigned available = objects.available();
    std::size_t index = 0;
    for (const script_row& row : rows) {
        // Every bit of the row's needs must be in the mask: with needs 0b011 and available 0b001,
        // the AND gives 0b001, not 0b011, so the row waits.
        if (!opened[index] && (row.needs & available) == row.needs) {
            row.open(sched, objects);
            opened[index] = true;
        }
        ++index;
    }
}
