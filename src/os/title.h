#ifndef VRDN_OS_TITLE_H
#define VRDN_OS_TITLE_H

namespace os {

// The program's title: the window caption, the first line of the error log
// and the caption of every crash message.
constexpr const char* title = "Verdantis 1.0.2";

} // namespace os

#endif
