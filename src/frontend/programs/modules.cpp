/*
 * Supplies what vrdn-script opens and runs beside its scripts: the window-free row table, the
 * start of the audio refill thread and the audio shutdown.
 */
#include "frontend/programs/modules.h"

#include "audio/audio.h"
#include "frontend/programs/openers.h"

#include <iterator>

namespace programs {
namespace {

// Only SCRIPT_ROW lines become entries here; WINDOW_ROW and OWNED_CALL lines expand to nothing.
constexpr script_row rows[] = {
#define SCRIPT_ROW(name, needs, opener, file) {name, needs, opener},
#define WINDOW_ROW(name, needs, opener, file)
#define OWNED_CALL(name, needs, file)
#include "frontend/programs/script_rows.def"
#undef SCRIPT_ROW
#undef WINDOW_ROW
#undef OWNED_CALL
};

} // namespace

script_table window_free_rows()
{
    return {rows, std::size(rows)};
}

void start_module_threads()
{
    audio::spawn_updating_thread();
}

void shutdown_modules()
{
    audio::shutdown();
}

} // namespace programs
