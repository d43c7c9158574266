#ifndef VRDN_TESTS_SUPPORT_SUPPORT_FILES_H
#define VRDN_TESTS_SUPPORT_SUPPORT_FILES_H

#include <string>

// The path of a file of the tests' support folder, such as a Lua file that
// test scripts load.
std::string support_file(const char* name);

// A Lua statement that runs the support folder's Lua file `name`, to begin a
// script that a test writes or starts. It ends in a blank, not a new line:
// the script's own lines keep their numbers.
std::string support_dofile(const char* name);

#endif
