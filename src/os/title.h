#ifndef VRDN_OS_TITLE_H
#define VRDN_OS_TITLE_H

namespace os {

// The program's version, from the build: scripts read it as "package_version".
constexpr const char* version = VRDN_VERSION;

// The program's title: the window caption, the first line of the error log
// and the caption of every crash message.
constexpr const char* title = "Verdantis " VRDN_VERSION;

} // namespace os

#endif
