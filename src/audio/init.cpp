// Starting and ending the sound library: device, context, sources and the
// sound files.

#include "audio/audio.h"

#include "audio/errors.h"
#include "audio/files.h"
#include "audio/playlist.h"
#include "audio/records.h"
#include "audio/refill.h"
#include "core/logging.h"
#include "os/paths.h"

#include <AL/alc.h>
#include <boost/filesystem/operations.hpp>

namespace audio {

namespace {

// Loads every regular file of a sound folder, in the order it is listed. An
// entry whose status cannot be read (a link loop, a dangling link) is left
// out with a warning. A folder that cannot be listed, or stops listing, is a
// damaged install: os::paths::install_error.
void load_folder(const boost::filesystem::path& folder)
{
    boost::system::error_code listing;
    for (boost::filesystem::directory_iterator entry(folder, listing), end; !listing && entry != end;
         entry.increment(listing)) {
        boost::system::error_code error;
        const boost::filesystem::file_status status = entry->status(error);
        if (error)
            VRDN_WARNING << "Skipped " << logging::outside(entry->path().string()) << ": " << error.message();
        else if (boost::filesystem::is_regular_file(status))
            loadAudioFile(folder, entry->path().filename().string());
    }
    if (listing)
        throw os::paths::install_error(folder, listing.message());
}

// Destroys the context, once no context is current, and closes the device
// (either may be absent).
void close_device(ALCcontext* context, ALCdevice* device)
{
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device)
        alcCloseDevice(device);
}

// What a start has made in OpenAL so far. A start that stops early, or
// throws, releases it again on the way out, so that no device, context or
// source of it is left for the end of the program; a complete start keeps
// it for `shutdown`.
class partial_start {
public:
    explicit partial_start(ALCdevice* device) : device_(device) {}
    partial_start(const partial_start&) = delete;
    partial_start& operator=(const partial_start&) = delete;

    ~partial_start()
    {
        if (kept_)
            return;
        if (sources_made_) {
            for (ALuint source : sources)
                sourceToSourceData.erase(source);
            alDeleteSources(static_cast<ALsizei>(source_count), sources.data());
        }
        // A generation that failed may have left names of sources it
        // deleted again.
        sources.fill(0);
        close_device(context_, device_);
    }

    void made(ALCcontext* context) { context_ = context; }
    void made_sources() { sources_made_ = true; }
    void keep() { kept_ = true; }

private:
    ALCdevice* device_;
    ALCcontext* context_ = nullptr;
    bool sources_made_ = false;
    bool kept_ = false;
};

} // namespace

void init()
{
    if (isInitialised)
        return;
    boost::lock_guard<boost::mutex> lock(audio_mutex);
    ALerror = 0;

    ALCdevice* device = alcOpenDevice(nullptr);
    partial_start made(device);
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
    ALCcontext* context = alcCreateContext(device, nullptr);
    made.made(context);
    alcMakeContextCurrent(context);
    if (didErrorOccur("init() openAL context creation")) {
        VRDN_WARNING << "OpenAL failed to create a sound context. Sounds disabled. ";
        return;
    }
    alGenSources(static_cast<ALsizei>(source_count), sources.data());
    if (didErrorOccur("init() source generation"))
        return;
    made.made_sources();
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
    made.keep();
    isInitialised = true;
}

void shutdown()
{
    if (!isInitialised) {
        // A start that stopped early still has the thread the program
        // started beside it, and it must not outlive the program's end.
        stop_updating_thread();
        return;
    }
    resetErrors();
    // The teardown must not overlap a pass.
    stop_updating_thread();
    didErrorOccur("shutdown() kill_updating_thread()");
    for (ALuint source : sources)
        if (source != 0)
            alSourceStop(source);
    didErrorOccur("shutdown() stop sources");
    for (ALuint source : sources)
        cleanSource(source);
    didErrorOccur("shutdown() source clean");
    alDeleteSources(static_cast<ALsizei>(source_count), sources.data());
    didErrorOccur("shutdown() source deletion");

    ALCcontext* context = alcGetCurrentContext();
    close_device(context, alcGetContextsDevice(context));
    isInitialised = false;
}

} // namespace audio
