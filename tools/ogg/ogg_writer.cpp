/*
 * Builds interleaved float PCM sounds, joins them, and encodes them into an in-memory Ogg Vorbis
 * stream with libvorbis in variable bit rate mode. encode sets up the encoder, stream and block
 * state and writes the three header packets. It then feeds samples in chunks, moving finished
 * packets into pages after each chunk. A zero-length write ends the input before the last flush.
 * write_pages and drain append page bytes to the output string.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace oggtool {

namespace {

constexpr double pi = 3.14159265358979323846;

// With flush set, every buffered packet is forced out, even into a short page; otherwise only full
// pages are emitted.
void write_pages(ogg_stream_state& stream, std::string& out, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }
}

// Moves every block the analysis has ready into the stream.
void drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::string& out)
{
    // A block comes out only once enough samples are buffered, and the bitrate stage may hold
    // several packets, so both loops run until empty.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            write_pages(stream, out, false);
        }
    }
}

} // namespace

pcm tone(int channels, long rate, std::size_t frames, double from_hz, double to_hz, double amplitude)
{
    pcm sound{channels, rate, {}};
    sound.samples.reserve(frames * static_cast<std::size_t>(channels));
    // The fade lasts a quarter of the tone or 5 ms, whichever is shorter: at 44100 Hz with 10000
    // frames it is min(2500, 220.5) = 220.5 frames.
    const double fade = std::min<double>(static_cast<double>(frames) / 4, static_cast<double>(rate) / 200);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        // t goes from 0 to 1, so the pitch moves linearly between the two frequencies. Adding up
        // the phase keeps the wave continuous while the pitch changes.
        const double t = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0;
        phase += 2 * pi * (from_hz + (to_hz - from_hz) * t) / static_cast<double>(rate);
        // edge is the distance to the nearer end, so gain is 0 at the first and last frames.
        const double edge = std::min(static_cast<double>(i), static_cast<double>(frames - 1 - i));
        const double gain = fade > 0 ? std::min(1.0, edge / fade) : 1.0;
        for (int c = 0; c < channels; ++c)
            sound.samples.push_back(static_cast<float>(amplitude * gain * std::sin(phase + c * pi / 7)));
    }
    return sound;
}

void append(pcm& base, const pcm& more)
{
    // Samples are interleaved, so only sounds with the same layout can be joined.
    if (base.channels != more.channels || base.rate != more.rate)
        throw std::invalid_argument("oggtool::append: different channels or rate");
    base.samples.insert(base.samples.end(), more.samples.begin(), more.samples.end());
}

std::string encode(const pcm& sound, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Only info has been set up at this point, so only info is cleared.
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::invalid_argument("oggtool::encode: the encoder refuses these channels and rate");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing here makes the first audio packet start on a fresh page.
    write_pages(stream, out, true);

    const std::size_t frames = sound.frames();
    const std::size_t chunk = 1024;
    for (std::size_t start = 0; start < frames; start += chunk) {
        const std::size_t count = std::min(chunk, frames - start);
        // The encoder takes one buffer per channel, so each frame is split across them.
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < sound.channels; ++c)
                buffer[c][i] = sound.samples[(start + i) * static_cast<std::size_t>(sound.channels) + static_cast<std::size_t>(c)];
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain(dsp, block, stream, out);
    }
    // Writing zero samples marks the end of the input, so the encoder emits its last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    drain(dsp, block, stream, out);
    write_pages(stream, out, true);

    // The state is released in the reverse order of its setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace oggtool
