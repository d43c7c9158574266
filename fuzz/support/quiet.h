#ifndef VRDN_FUZZ_SUPPORT_QUIET_H
#define VRDN_FUZZ_SUPPORT_QUIET_H

// The loaders report bad input as warning lines on std::clog; a target sends
// them nowhere, so that a run prints only libFuzzer's and the sanitizers'
// reports (which do not go through the standard streams) and stays fast.

#include <iostream>
#include <streambuf>

namespace fuzz {

inline void silence_warnings()
{
    struct discard : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
    };
    static discard sink;
    std::clog.rdbuf(&sink);
}

} // namespace fuzz

#endif
