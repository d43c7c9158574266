#include "audio/decode.h"

#include "audio/errors.h"
#include "audio/files.h"
#include "core/logging.h"

#include <cstddef>
#include <vector>

namespace audio {

namespace {

// The warnings of a fill name the operation fillBuffer, whichever thread
// runs it.
logging::message fill_warning(unsigned line)
{
    return logging::message(std::clog, logging::base_name(__FILE__), line, "fillBuffer");
}

// The checks before a decode, with the mutex held: false, with the result,
// when there is no buffer to decode into or nothing left to decode.
bool can_decode(ALuint buffer, const FileInstance& instance, fill_result& result)
{
    didErrorOccur("before fillBuffer()");
    if (buffer == 0 || !alIsBuffer(buffer)) {
        fill_warning(__LINE__) << "invalid bufferID specified";
        result = fill_error;
        return false;
    }
    if (!instance.vorbis) {
        result = nothing_left;
        return false;
    }
    return true;
}

// One block decoded into memory.
struct decoded_block {
    std::vector<char> bytes = std::vector<char>(block_size, 0);
    std::size_t size = 0;
    int error = 0; // the decoder's error code, 0 when none
    bool ended = false;
};

// Touches the instance alone (its decoder, offset and bytes): no OpenAL call
// and no warning, so that it can run without the mutex.
decoded_block decode(FileInstance& instance)
{
    decoded_block block;
    while (block.size < block_size) {
        const long got = ov_read(instance.vorbis.get(), block.bytes.data() + block.size,
                                 static_cast<int>(block_size - block.size), 0, 2, 1, nullptr);
        if (got == 0) {
            clearDecoder(instance);
            block.ended = true;
            break;
        }
        if (got < 0) {
            block.error = static_cast<int>(got);
            clearDecoder(instance);
            break;
        }
        block.size += static_cast<std::size_t>(got);
    }
    return block;
}

// The decoded block's warning, or its upload into the buffer, with the
// mutex held.
fill_result upload(ALuint buffer, const FileInstance& instance, const decoded_block& block)
{
    if (block.error != 0) {
        fill_warning(__LINE__) << "Error decoding; " << getOVErrorString(block.error);
        return fill_error;
    }
    didErrorOccur("fillBuffer - before data upload");
    if (block.size == 0)
        return nothing_left;
    alBufferData(buffer, instance.format, block.bytes.data(), static_cast<ALsizei>(block.size), instance.frequency);
    didErrorOccur("fillBuffer - data upload");
    return block.ended ? file_ended : block_full;
}

} // namespace

fill_result fillBuffer(ALuint buffer, const std::shared_ptr<FileInstance>& instance)
{
    fill_result result = fill_error;
    if (!can_decode(buffer, *instance, result))
        return result;
    return upload(buffer, *instance, decode(*instance));
}

fill_result fillBufferUnlocked(ALuint buffer, std::shared_ptr<FileInstance> instance, const SourceData& record,
                               boost::unique_lock<boost::mutex>& lock)
{
    fill_result result = fill_error;
    if (!can_decode(buffer, *instance, result))
        return result;
    const std::uint32_t cleanings = record.cleanings;
    instance->decoding = true;
    lock.unlock();
    const decoded_block block = decode(*instance);
    lock.lock();
    instance->decoding = false;
    if (record.cleanings != cleanings) {
        clearDecoder(*instance);
        return block_dropped;
    }
    return upload(buffer, *instance, block);
}

} // namespace audio
