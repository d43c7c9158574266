// Starting the sound library: device, context, sources and the sound files.

#include "audio/audio.h"

#include "audio/errors.h"
#include "audio/files.h"
#include "audio/records.h"
#include "frontend/core/logging.h"

#include <AL/alc.h>
#include <boost/filesystem/operations.hpp>

namespace audio {

namespace {

// Loads every regular file of a sound folder, in the order it is listed.
void load_folder(const boost::filesystem::path& folder)
{
    for (const boost::filesystem::directory_entry& entry : boost::filesystem::directory_iterator(folder))
        if (boost::filesystem::is_regular_file(entry.status()))
            loadAudioFile(folder, entry.path().filename().string());
}

} // namespace

void init()
{
    if (isInitialised)
        return;
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    ALerror = 0;

    ALCdevice* device = alcOpenDevice(nullptr);
    const ALCenum device_error = alcGetError(device);
    if (device_error != ALC_NO_ERROR) {
        VRDN_WARNING << "Create context OpenAL ALC failed. Error of " << device_error << ". "
                     << getALCErrorString(device_error) << ". Sounds disabled. ";
        return;
    }
    if (!device) {
        VRDN_WARNING << "No audio driver/device has been found. Sounds disabled. ";
        return;
    }
    alcMakeContextCurrent(alcCreateContext(device, nullptr));
    if (didErrorOccur("init() openAL context creation")) {
        VRDN_WARNING << "OpenAL failed to create a sound context. Sounds disabled. ";
        return;
    }
    alGenSources(static_cast<ALsizei>(source_count), sources.data());
    if (didErrorOccur("init() source generation"))
        return;
    for (ALuint source : sources) {
        alSourcef(source, AL_GAIN, mSoundVolume);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        sourceToSourceData.emplace(source, std::make_shared<SourceData>());
    }
    alSourcef(sources[0], AL_GAIN, mMusicVolume);
    alListener3f(AL_POSITION, 0, 0, 0);
    if (didErrorOccur("init() openAL source creation")) {
        VRDN_WARNING << "Failed to initialise sources. Sounds disabled. ";
        return;
    }
    load_folder(music_dir);
    load_folder(sfx_dir);
    if (didErrorOccur("init() pre-loading of audio files"))
        VRDN_WARNING << "Error occured during loading of audio files. Some sounds may not play correctly ";
    isInitialised = true;
}

} // namespace audio
