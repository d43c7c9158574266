#ifndef VRDN_AUDIO_ERRORS_H
#define VRDN_AUDIO_ERRORS_H

#include <string>

// The texts of OpenAL and libvorbisfile error codes, and the check that
// follows each OpenAL step.
namespace audio {

std::string getALErrorString(int code);
std::string getALCErrorString(int code);
std::string getOVErrorString(int code);

// Reads (and so clears) the OpenAL error state into `ALerror`. An error is
// logged as "<context> failed with an OpenAL error of <code>; <text>" and
// gives true. OpenAL keeps an error until it is read, so a check reports
// whatever step raised it since the previous check.
bool didErrorOccur(const std::string& context);

// Reads the OpenAL error state into `ALerror`, clearing it.
void resetErrors();

} // namespace audio

#endif
