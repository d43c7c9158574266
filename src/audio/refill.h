#ifndef VRDN_AUDIO_REFILL_H
#define VRDN_AUDIO_REFILL_H

#include "audio/records.h"

#include <AL/al.h>
#include <boost/thread/lock_types.hpp>

#include <memory>

// The refill thread's work: keeping the buffer queues of the playing sources
// filled and moving their playlists on.
namespace audio {

// One refill pass over the ten sources, holding the audio mutex except
// while a block of a playing source decodes. A source that ran dry (see
// `ranDry`) and that no pause holds is filled anew and started again, with
// a warning naming it.
void update();

// Decodes the next blocks of the source's playlist into the buffers OpenAL
// has finished playing and queues them again. The caller holds the mutex
// through `lock`; it is released while each block decodes, and a clean of
// the source meanwhile ends the refill with the block dropped.
void refill_source(ALuint source, const std::shared_ptr<SourceData>& record, boost::unique_lock<boost::mutex>& lock);

// The thread body: a pass, then a sleep of 1000 ms, until interrupted at
// the sleep.
void _update();

// Asks the refill thread to stop and waits for it to end (at once when no
// thread runs). The thread ends at its sleep, after the pass under way.
void stop_updating_thread();

} // namespace audio

#endif
