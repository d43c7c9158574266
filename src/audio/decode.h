#ifndef VRDN_AUDIO_DECODE_H
#define VRDN_AUDIO_DECODE_H

#include "audio/records.h"

#include <AL/al.h>
#include <boost/thread/lock_types.hpp>

#include <memory>

// Decoding one block of a sound into an OpenAL buffer.
namespace audio {

// The result of decoding one block.
enum fill_result {
    block_full = 0,    // the block holds block_size bytes; the file goes on
    fill_error = 1,    // the buffer is not a buffer, or the decoder failed
    file_ended = 2,    // the block holds the last bytes of the file
    nothing_left = 3,  // the file had already ended: the buffer was not touched
    block_dropped = 4, // the source was cleaned while the block decoded
                       // without the mutex: the buffer was not touched
};

// Decodes the next block of `instance` into `buffer` (the caller holds the
// audio mutex throughout). The decoder is cleared as soon as its stream ends
// or fails; an instance whose decoder is cleared gives nothing_left.
fill_result fillBuffer(ALuint buffer, const std::shared_ptr<FileInstance>& instance);

// fillBuffer for the refill thread: the same checks, warnings and upload
// under the audio mutex (held by `lock` on entry and on return), with the
// mutex released while the block decodes; the instance (held here, since a
// request may take it from the record meanwhile) is marked `decoding`
// meanwhile, so its decoder is this thread's alone. When `record` was
// cleaned meanwhile (stopped, or given a new playlist) the block is dropped,
// the instance's decoder cleared as the clean would have, and the result is
// block_dropped.
fill_result fillBufferUnlocked(ALuint buffer, std::shared_ptr<FileInstance> instance, const SourceData& record,
                               boost::unique_lock<boost::mutex>& lock);

} // namespace audio

#endif
