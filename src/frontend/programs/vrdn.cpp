// vrdn: the game. Starts in its window on the package data folder next to
// its own folder and runs `main.lua` of the scripts folder.

#include "frontend/programs/modules.h"
#include "frontend/programs/openers.h"
#include "frontend/shell/window/startup.h"

#include <iterator>

namespace {

// Every row of the table that a program opens.
constexpr script_row rows[] = {
#define SCRIPT_ROW(name, needs, opener, file) {name, needs, programs::opener},
#define WINDOW_ROW SCRIPT_ROW
#define OWNED_CALL(name, needs, file)
#include "frontend/programs/script_rows.def"
#undef SCRIPT_ROW
#undef WINDOW_ROW
#undef OWNED_CALL
};

} // namespace

int main(int argc, char** argv)
{
    return run_program(argc, argv, {rows, std::size(rows)},
                       {programs::start_module_threads, programs::shutdown_modules});
}
