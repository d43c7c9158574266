#ifndef VRDN_TOOLS_OGG_OGG_WRITER_H
#define VRDN_TOOLS_OGG_OGG_WRITER_H

#include <string>
#include <vector>

// A small Ogg Vorbis encoder for the demo sounds and the sound test files.
namespace oggtool {

// Interleaved samples from -1 to 1, `channels` per frame.
struct pcm {
    int channels;
    long rate;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// A sine tone of `frames` frames whose pitch glides from `from_hz` to `to_hz`,
// with short fades at both ends so that it starts and stops without a click.
pcm tone(int channels, long rate, std::size_t frames, double from_hz, double to_hz, double amplitude);

// Appends `more` (same channels and rate) to `base`.
void append(pcm& base, const pcm& more);

// The Ogg Vorbis file of the samples (variable bit rate at `quality`, -0.1 to 1).
// The stream decodes to exactly as many frames as it was given.
std::string encode(const pcm& sound, float quality = 0.0f);

} // namespace oggtool

#endif
