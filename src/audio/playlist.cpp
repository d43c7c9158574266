/*
 * Keeps each source's playlist moving and streams its files block by block into the source's
 * OpenAL buffer queue. fillSourceWith resets a source and primes its buffers, and streamInto is
 * the step shared by that first fill and later refills: it decodes one block, queues it and calls
 * advance_playlist where a file runs out. A record's position, loop count and rotating deque of
 * names decide which file comes next and when the playlist ends; cleanSource undoes a fill.
 */
#include "audio/playlist.h"

#include "audio/decode.h"
#include "audio/errors.h"
#include "audio/files.h"
#include "core/logging.h"

#include <limits>

namespace audio {

namespace {

// Queues a single buffer, then runs the OpenAL check named by `check`.
void queue(ALuint source, ALuint buffer, const char* check)
{
    alSourceQueueBuffers(source, 1, &buffer);
    didErrorOccur(check);
}

// The end of the current file: true when the playlist is finished.
bool end_of_file(const std::shared_ptr<SourceData>& record)
{
    // A negative loop count finishes at the end of the file now playing, without opening another.
    if (record->loops < 0)
        return true;
    return advance_playlist(record);
}

} // namespace

bool advance_playlist(const std::shared_ptr<SourceData>& record)
{
    std::deque<std::string>* names = record->playlist.get();
    if (!names || names->empty()) {
        record->loops = -1;
        return true;
    }
    // After a fill, position holds the largest uint32, so this first increment wraps it to 0.
    ++record->position;
    // Past the last index a pass is complete. Loop count 0 never counts down; with loops 2 over
    // names A and B the first wrap leaves 1 and the second reaches 0, so A, B, A, B play.
    if (record->position > names->size() - 1) {
        record->position = 0;
        if (record->loops != 0 && --record->loops == 0) {
            record->loops = -1;
            return true;
        }
    }
    // The old instance is moved out first, so a throw below leaves record->file empty; otherwise
    // its priority carries over to the new instance.
    const std::shared_ptr<FileInstance> previous = std::move(record->file);
    try {
        record->file = createFileInstance(names->front());
    } catch (const std::string& message) {
        VRDN_WARNING << "advance_playlist() failed on creating file instance. Exception was: ";
        VRDN_WARNING << message;
        return false;
    }
    if (previous)
        record->file->priority = previous->priority;
    // Rotating the opened name to the back keeps the front as the next file to open.
    names->push_back(names->front());
    names->pop_front();
    return false;
}

void cleanSource(ALuint source)
{
    if (source == 0) {
        VRDN_WARNING << "cleanSource invalid source specified";
        return;
    }
    const auto found = sourceToSourceData.find(source);
    if (found == sourceToSourceData.end())
        return;
    SourceData& record = *found->second;

    // The source is stopped first so that setting AL_BUFFER to 0 can detach its whole queue.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    didErrorOccur("cleanSource - Detach old buffers");
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed && i < static_cast<ALint>(buffers_per_source); ++i) {
        alSourceUnqueueBuffers(source, 1, &record.buffers[static_cast<std::size_t>(i)]);
        didErrorOccur("cleanSource unqueue buffers");
    }
    // Each slot is zeroed after its buffer is deleted, so a later clean deletes nothing again.
    for (ALuint& buffer : record.buffers) {
        if (alIsBuffer(buffer))
            alDeleteBuffers(1, &buffer);
        didErrorOccur("cleanSource - Delete old buffer");
        buffer = 0;
    }
    didErrorOccur("cleanSource - Delete old buffers");
    ++record.cleanings;
    record.paused = false;
    // A decoder that the refill thread is using is cleared by that thread
    // once its block is decoded.
    if (record.file && !record.file->decoding)
        clearDecoder(*record.file);
    didErrorOccur("cleanSource");
}

bool fillSourceWith(ALuint source, const std::vector<std::string>& names, int loops)
{
    if (source == 0 || !alIsSource(source)) {
        VRDN_WARNING << "invalid sourceID specified";
        return false;
    }
    const auto found = sourceToSourceData.find(source);
    if (found == sourceToSourceData.end()) {
        VRDN_WARNING << "sourceData for source " << source << " not found. ";
        return false;
    }
    // A reference into the std::map stays valid while other entries change.
    const std::shared_ptr<SourceData>& record = found->second;
    // The old queue, buffers and decoder go before the playlist is replaced.
    cleanSource(source);

    record->playlist = std::make_shared<std::deque<std::string>>();
    // Names with no loaded file are dropped; the order and any repeats of the rest are kept.
    for (const std::string& name : names) {
        if (filenameToFileData.count(name))
            record->playlist->push_back(name);
        else
            VRDN_WARNING << "Filename not found and will be skipped: " << logging::excerpt(name);
    }
    if (record->playlist->empty()) {
        VRDN_WARNING << "Filelist was empty or contained only invalid files! Nothing will be played";
        record->playlist.reset();
        return false;
    }
    record->loops = loops;
    record->playlist_finished = false;
    record->position = std::numeric_limits<std::uint32_t>::max();
    // On a new non-empty playlist this call opens the first name and cannot report finished, so
    // its result is not needed; a failed open shows as an empty file.
    advance_playlist(record);
    if (!record->file)
        return false;

    // Each new buffer is decoded and queued in turn, and the first step that is not queued leaves
    // the rest unqueued; true is returned even when fewer than four were queued.
    alGenBuffers(static_cast<ALsizei>(buffers_per_source), record->buffers.data());
    didErrorOccur("fillSourceWith() - Gen new buffers");
    for (ALuint buffer : record->buffers) {
        if (streamInto(source, record, buffer, "fillSourceWith() - Loading file data into buffers",
                       "fillSourceWith() - QueueBuffers") != stream_step::queued)
            break;
    }
    didErrorOccur("fillSourceWith()");
    return true;
}

stream_step streamInto(ALuint source, const std::shared_ptr<SourceData>& record, ALuint buffer,
                       const char* decode_check, const char* queue_check, const block_filler& fill)
{
    // Each file that has nothing left hands the buffer to the next one; a
    // whole pass of files with nothing to decode gives up.
    std::size_t empty_files = 0;
    while (record->file) {
        // After a nothing_left result the loop comes round again with the same buffer and the file
        // that advance_playlist opened.
        const fill_result result = fill(buffer, record->file);
        if (decode_check)
            didErrorOccur(decode_check);
        switch (result) {
        case block_full:
            queue(source, buffer, queue_check);
            return stream_step::queued;
        case fill_error:
            return stream_step::failed;
        case block_dropped:
            return stream_step::dropped;
        // The buffer holds the file's last, partial block, so it is queued whether or not the
        // playlist finishes here.
        case file_ended:
            if (end_of_file(record)) {
                record->playlist_finished = true;
                queue(source, buffer, queue_check);
                return stream_step::finished;
            }
            queue(source, buffer, queue_check);
            return record->file ? stream_step::queued : stream_step::stopped;
        // The buffer holds nothing and is not queued.
        case nothing_left:
            if (end_of_file(record)) {
                record->playlist_finished = true;
                return stream_step::finished;
            }
            // Example: with two names, a third empty file in a row exceeds the count and stops the
            // source; a playlist of one name stops at the second.
            if (++empty_files > record->playlist->size()) {
                VRDN_WARNING << "Failed to refill buffer";
                return stream_step::stopped;
            }
            break;
        }
    }
    // Reached when advance_playlist could not open a file, leaving the record without one.
    return stream_step::stopped;
}

} // namespace audio
