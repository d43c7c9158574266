#ifndef VRDN_AUDIO_DECODE_H
#define VRDN_AUDIO_DECODE_H

#include "audio/records.h"

#include <AL/al.h>

#include <memory>

// Decoding one block of a sound into an OpenAL buffer.
namespace audio {

// The result of decoding one block.
enum fill_result {
    block_full = 0,   // the block holds block_size bytes; the file goes on
    fill_error = 1,   // the buffer is not a buffer, or the decoder failed
    file_ended = 2,   // the block holds the last bytes of the file
    nothing_left = 3, // the file had already ended: the buffer was not touched
};

// Decodes the next block of `instance` into `buffer` (the caller holds the
// audio mutex). The decoder is cleared as soon as its stream ends or fails;
// an instance whose decoder is cleared gives nothing_left.
fill_result fillBuffer(ALuint buffer, const std::shared_ptr<FileInstance>& instance);

} // namespace audio

#endif
