#ifndef VRDN_LAYOUT_DETAIL_WARNING_H
#define VRDN_LAYOUT_DETAIL_WARNING_H

#include "core/logging.h"

// Warnings of a drawing call name the one operation callers know.
#define LAYOUT_WARNING ::logging::message(std::clog, ::logging::base_name(__FILE__), __LINE__, "draw_text")

#endif
