#ifndef VRDN_FUZZ_SUPPORT_QUIET_H
#define VRDN_FUZZ_SUPPORT_QUIET_H

// The loaders report bad input as warning lines on std::clog; a target sends
// them nowhere, so that a run prints only libFuzzer's and the sanitizers'
// reports (which do not go through the standard streams) and stays fast.

#include <iostream>

namespace fuzz {

// A stream without a buffer writes nothing and only sets its error state,
// which the warning line clears again; no buffer object has to outlive the
// stream's last flush at exit.
inline void silence_warnings()
{
    std::clog.rdbuf(nullptr);
}

} // namespace fuzz

#endif
