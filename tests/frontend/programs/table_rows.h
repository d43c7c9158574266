#ifndef VRDN_TESTS_FRONTEND_PROGRAMS_TABLE_ROWS_H
#define VRDN_TESTS_FRONTEND_PROGRAMS_TABLE_ROWS_H

// The scripts' table (frontend/programs/script_rows.def) as tests read it.

#include "frontend/programs/script_rows.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

// One row: the name scripts see, the needs, whether only the program with
// the window has it, and the file of its code under src/.
struct table_row {
    std::string name;
    unsigned needs;
    bool window;
    std::string file;
};

// The rows that the programs open.
inline const std::vector<table_row>& table_rows()
{
    static const std::vector<table_row> rows = {
#define SCRIPT_ROW(name, needs, opener, file) {name, needs, false, file},
#define WINDOW_ROW(name, needs, opener, file) {name, needs, true, file},
#define OWNED_CALL(name, needs, file)
#include "frontend/programs/script_rows.def"
#undef SCRIPT_ROW
#undef WINDOW_ROW
#undef OWNED_CALL
    };
    return rows;
}

// The system calls that the objects they need register: those of the window
// need an object that vrdn-script does not make.
inline const std::vector<table_row>& owned_calls()
{
    constexpr unsigned script_host = needs_waits | needs_frame_signal | needs_achievements;
    static const std::vector<table_row> calls = {
#define SCRIPT_ROW(name, needs, opener, file)
#define WINDOW_ROW(name, needs, opener, file)
#define OWNED_CALL(name, needs, file) {name, needs, ((needs) & ~script_host) != 0, file},
#include "frontend/programs/script_rows.def"
#undef SCRIPT_ROW
#undef WINDOW_ROW
#undef OWNED_CALL
    };
    return calls;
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

// Every name of the table, the owned calls' too, of all rows or of those that
// need no window.
inline std::vector<std::string> every_table_name(bool with_window_rows)
{
    std::vector<std::string> names = table_names(with_window_rows);
    for (const table_row& call : owned_calls())
        if (with_window_rows || !call.window)
            names.push_back(call.name);
    return names;
}

// A Lua chunk that answers the names of the system calls that scripts can
// make (the fields of `dulo`), sorted, each followed by a blank.
constexpr const char* system_call_names = "local names = {} for n in pairs(dulo) do names[#names + 1] = n .. ' ' end "
                                          "table.sort(names) return table.concat(names)";

// Checks the system calls that a program's scripts can make, as the chunk
// above answers them, against the table: each is named there, and every owned
// call of the program is among them.
inline void expect_calls_named_by_the_table(const std::string& calls, bool with_window_rows)
{
    std::vector<std::string> made;
    for (std::size_t start = 0, end; (end = calls.find(' ', start)) != std::string::npos; start = end + 1)
        made.push_back(calls.substr(start, end - start));
    EXPECT_THAT(made, ::testing::IsSubsetOf(every_table_name(with_window_rows)));
    for (const table_row& call : owned_calls()) {
        if (with_window_rows || !call.window) {
            EXPECT_THAT(made, ::testing::Contains(call.name));
        }
    }
}

// A Lua chunk that answers whether scripts can reach the name it is given:
// as a system call, a module to require or a global table.
constexpr const char* reachable_check = "local n = ... return dulo[n] ~= nil or package.preload[n] ~= nil or "
                                        "package.loaded[n] ~= nil or rawget(_G, n) ~= nil";

#endif
