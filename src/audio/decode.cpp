#include "audio/decode.h"

#include "audio/errors.h"
#include "audio/files.h"
#include "frontend/core/logging.h"

#include <vector>

namespace audio {

fill_result fillBuffer(ALuint buffer, const std::shared_ptr<FileInstance>& instance)
{
    didErrorOccur("before fillBuffer()");
    if (buffer == 0 || !alIsBuffer(buffer)) {
        VRDN_WARNING << "invalid bufferID specified";
        return fill_error;
    }
    if (!instance->vorbis)
        return nothing_left;

    std::vector<char> block(block_size, 0);
    std::size_t decoded = 0;
    bool ended = false;
    while (decoded < block_size) {
        const long got = ov_read(instance->vorbis.get(), block.data() + decoded, static_cast<int>(block_size - decoded),
                                 0, 2, 1, nullptr);
        if (got == 0) {
            clearDecoder(*instance);
            ended = true;
            break;
        }
        if (got < 0) {
            VRDN_WARNING << "Error decoding; " << getOVErrorString(static_cast<int>(got));
            clearDecoder(*instance);
            return fill_error;
        }
        decoded += static_cast<std::size_t>(got);
    }
    didErrorOccur("fillBuffer - before data upload");
    if (decoded == 0)
        return nothing_left;

    alBufferData(buffer, instance->format, block.data(), static_cast<ALsizei>(decoded), instance->frequency);
    didErrorOccur("fillBuffer - data upload");
    return ended ? file_ended : block_full;
}

} // namespace audio
