/*
 * Turns the error codes of OpenAL, of its device layer and of libvorbisfile into log text. Each
 * library has a fixed table, searched in order, with a fallback text for codes it does not list.
 * didErrorOccur and resetErrors both read the OpenAL error state into the shared ALerror, and only
 * didErrorOccur logs. A caller can therefore reset before a step, so that the next check reports
 * that step alone.
 */
#include "audio/errors.h"

#include "audio/records.h"
#include "core/logging.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

namespace audio {

namespace {

// The texts are string literals, so the tables can be constexpr, and text_of copies the matching
// text into the returned string.
struct code_text {
    int code;
    const char* text;
};

// Each table's codes are the library's own constants, and the first entry matching a code gives
// its text.
constexpr code_text al_texts[] = {
    {AL_NO_ERROR, "AL_NO_ERROR - (No error)."},
    {AL_INVALID_NAME, "AL_INVALID_NAME - Invalid Name paramater passed to AL call."},
    {AL_INVALID_ENUM, "AL_INVALID_ENUM - Invalid parameter passed to AL call."},
    {AL_INVALID_VALUE, "AL_INVALID_VALUE - Invalid enum parameter value."},
    {AL_INVALID_OPERATION, "AL_INVALID_OPERATION"},
    {AL_OUT_OF_MEMORY, "AL_OUT_OF_MEMORY"},
};

constexpr code_text alc_texts[] = {
    {ALC_NO_ERROR, "AL_NO_ERROR"},
    {ALC_INVALID_DEVICE, "ALC_INVALID_DEVICE"},
    {ALC_INVALID_CONTEXT, "ALC_INVALID_CONTEXT"},
    {ALC_INVALID_ENUM, "ALC_INVALID_ENUM"},
    {ALC_INVALID_VALUE, "ALC_INVALID_VALUE"},
    {ALC_OUT_OF_MEMORY, "ALC_OUT_OF_MEMORY"},
};

constexpr code_text ov_texts[] = {
    {OV_FALSE, "OV_FALSE - Not true, or no data available"},
    {OV_HOLE, "OV_HOLE - There was an interruption in the data: garbage between pages, loss of sync followed by "
              "recapture, or a corrupt page in the bitstream. Recovery is normally automatic and this return code is "
              "for informational purposes only"},
    {OV_EREAD, "OV_EREAD - Read error while fetching compressed data for decode"},
    {OV_EFAULT, "OV_EFAULT - Internal logic fault (bug or heap/stack corruption) in encode or decode state. "
                "Continuing is likely not possible"},
    {OV_EIMPL, "OV_EIMPL - Feature not implemented"},
    {OV_EINVAL, "OV_EINVAL - Either an invalid argument, or incompletely initialized argument passed to a call. The "
                "initial file headers couldn't be read or are corrupt, or that the initial open call for the "
                "VorbisFile failed"},
    {OV_ENOTVORBIS, "OV_ENOTVORBIS - The given file/data was not recognized as Ogg Vorbis data"},
    {OV_EBADHEADER, "OV_EBADHEADER - The file/data is apparently an Ogg Vorbis stream, but contains a corrupted or "
                    "undecipherable header"},
    {OV_EVERSION, "OV_EVERSION - Vorbis version mismatch"},
    {OV_EBADLINK, "OV_EBADLINK - An invalid stream section was supplied to libvorbisfile, or the requested link is "
                  "corrupt"},
    {OV_ENOSEEK, "OV_ENOSEEK - The given stream is not seekable"},
};

// N is deduced from the array reference, so each table is passed whole without a terminating
// entry.
template <std::size_t N>
std::string text_of(const code_text (&table)[N], int code, const char* unknown)
{
    for (const code_text& entry : table)
        if (entry.code == code)
            return entry.text;
    // A code missing from the table gives the fallback; e.g. getOVErrorString(OV_EOF) returns
    // "Unknown Ogg error".
    return unknown;
}

} // namespace

std::string getALErrorString(int code)
{
    return text_of(al_texts, code, "AL Unknown Error.");
}

std::string getALCErrorString(int code)
{
    return text_of(alc_texts, code, "ALC Unknown Error.");
}

std::string getOVErrorString(int code)
{
    return text_of(ov_texts, code, "Unknown Ogg error");
}

bool didErrorOccur(const std::string& context)
{
    // ALerror is stored even when there is no error, so after any check it holds the latest code,
    // AL_NO_ERROR included.
    ALerror = alGetError();
    if (ALerror == AL_NO_ERROR)
        return false;
    // The raw code is logged before its text, so a code that the table lacks still appears.
    VRDN_WARNING << context << " failed with an OpenAL error of " << ALerror << "; " << getALErrorString(ALerror);
    return true;
}

void resetErrors()
{
    // Discards any pending error without logging, so the next didErrorOccur reports only later
    // steps.
    ALerror = alGetError();
}

} // namespace audio
