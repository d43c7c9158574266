#ifndef VRDN_TESTS_FRONTEND_PROGRAMS_TABLE_ROWS_H
#define VRDN_TESTS_FRONTEND_PROGRAMS_TABLE_ROWS_H

// The scripts' table (frontend/programs/script_rows.def) as tests read it.

#include "frontend/shell/script_rows.h"

#include <string>
#include <vector>

// One row: the name scripts see, the needs and whether only the program with
// the window opens it.
struct table_row {
    std::string name;
    unsigned needs;
    bool window;
};

inline const std::vector<table_row>& table_rows()
{
    static const std::vector<table_row> rows = {
#define SCRIPT_ROW(name, needs, opener) {name, needs, false},
#define WINDOW_ROW(name, needs, opener) {name, needs, true},
#include "frontend/programs/script_rows.def"
#undef SCRIPT_ROW
#undef WINDOW_ROW
    };
    return rows;
}

// The names of the rows, all of them or those that need no window.
inline std::vector<std::string> table_names(bool with_window_rows)
{
    std::vector<std::string> names;
    for (const table_row& row : table_rows())
        if (with_window_rows || !row.window)
            names.push_back(row.name);
    return names;
}

// A Lua chunk that answers whether scripts can reach the name it is given:
// as a system call, a module to require or a global table.
constexpr const char* reachable_check = "local n = ... return dulo[n] ~= nil or package.preload[n] ~= nil or "
                                        "package.loaded[n] ~= nil or rawget(_G, n) ~= nil";

#endif
