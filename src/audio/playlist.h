#ifndef VRDN_AUDIO_PLAYLIST_H
#define VRDN_AUDIO_PLAYLIST_H

#include "audio/decode.h"
#include "audio/records.h"

#include <AL/al.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The playlists of the sources and the streaming of their files into the
// buffer queues. Every function here runs with the audio mutex held (the
// refill thread's fill releases it while a block decodes).
namespace audio {

// Opens the next file of the record's playlist, or reports the playlist
// finished (true) after its last pass. A playlist with no names is finished.
// A file that cannot be opened leaves the record without a file instance.
bool advance_playlist(const std::shared_ptr<SourceData>& record);

// Stops the source, deletes its buffers, clears its decoder and releases a
// pause; the record keeps its playlist until the next fill.
void cleanSource(ALuint source);

// Cleans the source, gives it the playlist of the known names among `names`
// and queues up to four blocks of it. False when nothing could be opened.
bool fillSourceWith(ALuint source, const std::vector<std::string>& names, int loops);

// What decoding into one buffer led to.
enum class stream_step {
    queued,   // the buffer was queued and the playlist goes on
    finished, // the playlist has finished
    stopped,  // nothing more can be decoded for the source
    failed,   // the block could not be decoded; the buffer is not queued
    dropped,  // the source was cleaned while the block decoded: the record
              // and the buffer are no longer this fill's
};

// How a buffer is filled from a file instance: fillBuffer, or the refill
// thread's fillBufferUnlocked.
using block_filler = std::function<fill_result(ALuint, const std::shared_ptr<FileInstance>&)>;

// Decodes the next block of the record's playlist into `buffer` and queues
// it on `source`. Where a file ends the playlist moves on; a file that had
// already ended when its block was asked for (its length a whole number of
// blocks) hands the buffer to the next file. A negative loop count finishes
// the playlist at the end of its first file. A finished playlist sets the
// record's `playlist_finished`. `decode_check` (when given) and
// `queue_check` name the OpenAL checks after the decode and the queueing.
stream_step streamInto(ALuint source, const std::shared_ptr<SourceData>& record, ALuint buffer,
                       const char* decode_check, const char* queue_check, const block_filler& fill = fillBuffer);

} // namespace audio

#endif
