/*
 * Builds support-folder paths, and a Lua dofile statement that loads one.
 */
#include "support/support_files.h"

std::string support_file(const char* name)
{
    return std::string(VRDN_TEST_SUPPORT_DIR "/") + name;
}

std::string support_dofile(const char* name)
{
    return "dofile([==[" + support_file(name) + "]==]) ";
}
