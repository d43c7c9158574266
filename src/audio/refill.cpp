#include "audio/refill.h"

#include "audio/audio.h"
#include "audio/decode.h"
#include "audio/errors.h"
#include "audio/playlist.h"
#include "audio/sources.h"
#include "core/logging.h"

#include <boost/chrono.hpp>

#include <vector>

namespace audio {

namespace {

// A refill of a source ends where its playlist finishes or nothing more can
// be decoded for it.
bool ends_refill(stream_step step)
{
    return step == stream_step::finished || step == stream_step::stopped || step == stream_step::dropped;
}

// A source that ran dry has played every block it queued: all of them come
// off its queue (played again, one left there would repeat), as many as
// its playlist still fills are queued again from where its file had got to,
// and the source starts again. Its blocks decode with the mutex held, so
// that no request comes between the refill and the start.
void restart(ALuint source, const std::shared_ptr<SourceData>& record)
{
    VRDN_WARNING << "sourceID " << source << " ran dry; starting it again";
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    std::vector<ALuint> played(static_cast<std::size_t>(queued));
    alSourceUnqueueBuffers(source, queued, played.data());
    if (didErrorOccur("update() unqueuing buffers"))
        return;
    for (ALuint buffer : played)
        if (ends_refill(streamInto(source, record, buffer, nullptr, "update() queuing buffers")))
            break;
    alSourcePlay(source);
    didErrorOccur("update() restarting a source that ran dry");
}

} // namespace

void update()
{
    boost::unique_lock<boost::mutex> lock(audio_mutex);
    for (ALuint source : sources) {
        const bool playing = sourceState(source) == AL_PLAYING;
        const auto found = sourceToSourceData.find(source);
        if (found == sourceToSourceData.end()) {
            if (playing)
                VRDN_WARNING << "couldn't find sourcedata for sourceID " << source;
            continue;
        }
        const std::shared_ptr<SourceData> record = found->second;
        if (playing)
            refill_source(source, record, lock);
        // Found dry, or gone dry while its blocks decoded.
        if (ranDry(source) && !record->paused)
            restart(source, record);
    }
}

void refill_source(ALuint source, const std::shared_ptr<SourceData>& record, boost::unique_lock<boost::mutex>& lock)
{
    if (record->playlist_finished || !record->file)
        return;
    const block_filler fill = [&record, &lock](ALuint buffer, const std::shared_ptr<FileInstance>& instance) {
        return fillBufferUnlocked(buffer, instance, *record, lock);
    };
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (didErrorOccur("update() unqueuing buffers")) {
            VRDN_WARNING << "Failed to unqueue buffer. Perhaps it was in use? Skipping refill";
            continue;
        }
        if (ends_refill(streamInto(source, record, buffer, nullptr, "update() queuing buffers", fill)))
            break;
    }
    didErrorOccur("refill");
}

void _update()
{
    for (;;) {
        update();
        boost::this_thread::sleep_until(boost::chrono::system_clock::now() + boost::chrono::milliseconds(1000));
    }
}

void spawn_updating_thread()
{
    if (refilling_thread_active)
        return;
    // A thread asked to stop ends at its sleep; it is waited for before the
    // next one starts, so two never run at once.
    if (refiller_thread.joinable())
        refiller_thread.join();
    refiller_thread = boost::thread(_update);
    refilling_thread_active = true;
}

void kill_updating_thread()
{
    if (!refilling_thread_active)
        return;
    refiller_thread.interrupt();
    refilling_thread_active = false;
}

void stop_updating_thread()
{
    kill_updating_thread();
    if (refiller_thread.joinable())
        refiller_thread.join();
}

} // namespace audio
