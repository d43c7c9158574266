#ifndef VRDN_OS_FRAME_INFO_H
#define VRDN_OS_FRAME_INFO_H

#include "os/report.h"

namespace os {

// Appends one frame description to a crash report, without a line end: a
// blank and the address; the module holding it (its file name alone, with
// the build hash of its ".dbg.githash" file when present, for a module in the
// executable's folder; its full path otherwise); then the symbol and offset,
// or the offset from the module's base when no symbol covers the address.
// Only the dynamic loader's records and the module's own symbol names are
// read, so an address in no module (heap, stack, generated code) is merely
// noted. Async-signal-safe as far as the loader's lookup is.
void frame_info(report& out, const void* address);

} // namespace os

#endif
