#ifndef VRDN_AUDIO_DETAIL_IGNORED_H
#define VRDN_AUDIO_DETAIL_IGNORED_H

#include "audio/records.h"
#include "core/logging.h"

namespace audio {
namespace detail {

// True, with the warning named after the request, while the library is not
// initialised.
inline bool ignored(const char* file, unsigned line, const char* request)
{
    if (isInitialised)
        return false;
    logging::message(std::clog, logging::base_name(file), line, request)
        << "Ignoring audio request. Audio did not initialise";
    return true;
}

} // namespace detail
} // namespace audio

// Ends the calling request (with `result`) while the library is off.
#define VRDN_AUDIO_IGNORED ::audio::detail::ignored(__FILE__, __LINE__, __func__)

#endif
