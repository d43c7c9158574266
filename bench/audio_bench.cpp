// The sound library's decoding and locking, each beside libvorbisfile
// decoding the same blocks straight from memory in the same run:
// - one block (fillBuffer) against one block decoded with no upload;
// - a sound request from the main thread (playSound), which decodes its
//   first four blocks, against four blocks decoded straight;
// - a refill pass over ten playing sources whose four buffers have all been
//   played (the most a pass decodes), which releases the audio mutex while
//   each block decodes, against forty blocks decoded straight;
// - while such passes run without a pause on another thread, how long a
//   request waits for the audio mutex before it starts, and how long a whole
//   playSound takes, longest and median, each as a ratio to one block
//   decoded straight in the same run.

#include "audio/audio.h"
#include "audio/decode.h"
#include "audio/files.h"
#include "audio/records.h"
#include "audio/refill.h"
#include "ogg/ogg_writer.h"
#include "seconds_of.h"

#include <benchmark/benchmark.h>

#include <AL/al.h>
#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t block_frames = audio::block_size / 4;

// Music-like test data: 44.1 kHz stereo, 40 blocks (about 30 s).
const std::string& sound_bytes()
{
    static const std::string bytes = [] {
        oggtool::pcm sound = oggtool::tone(2, 44100, 40 * block_frames, 220, 880, 0.3);
        return oggtool::encode(sound, 0.4f);
    }();
    return bytes;
}

// The library started once over a folder holding the test sound.
void start_library()
{
    if (audio::isInitialised)
        return;
    const auto folder = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("vrdn-bench-%%%%%%%%");
    boost::filesystem::create_directories(folder / "music");
    boost::filesystem::create_directories(folder / "sfx");
    std::ofstream((folder / "sfx" / "long.ogg").string(), std::ios::binary) << sound_bytes();
    audio::music_dir = folder / "music";
    audio::sfx_dir = folder / "sfx";
    audio::init();
    std::atexit(audio::shutdown);
    boost::filesystem::remove_all(folder);
}

// libvorbisfile over the bytes in memory, with no library around it.
struct Straight {
    std::size_t offset = 0;
    OggVorbis_File file;

    static std::size_t read(void* to, std::size_t, std::size_t count, void* self)
    {
        Straight& s = *static_cast<Straight*>(self);
        const std::string& bytes = sound_bytes();
        const std::size_t taken = std::min(count, bytes.size() - s.offset);
        std::memcpy(to, bytes.data() + s.offset, taken);
        s.offset += taken;
        return taken;
    }

    Straight() { ov_open_callbacks(this, &file, nullptr, 0, {read, nullptr, nullptr, nullptr}); }
    ~Straight() { ov_clear(&file); }

    void decode_blocks(std::size_t blocks, std::vector<char>& block)
    {
        for (std::size_t b = 0; b < blocks; ++b) {
            std::size_t decoded = 0;
            while (decoded < block.size()) {
                const long got = ov_read(&file, block.data() + decoded, static_cast<int>(block.size() - decoded), 0, 2, 1, nullptr);
                if (got <= 0)
                    return;
                decoded += static_cast<std::size_t>(got);
            }
        }
    }
};

void decode_straight(benchmark::State& state)
{
    const std::size_t blocks = static_cast<std::size_t>(state.range(0));
    std::vector<char> block(audio::block_size);
    auto straight = std::make_unique<Straight>();
    std::size_t done = 0;
    for (auto _ : state) {
        if (done + blocks > 36) {
            state.PauseTiming();
            straight = std::make_unique<Straight>();
            done = 0;
            state.ResumeTiming();
        }
        straight->decode_blocks(blocks, block);
        done += blocks;
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(decode_straight)->Arg(1)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

void fill_buffer(benchmark::State& state)
{
    start_library();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    std::shared_ptr<audio::FileInstance> instance = audio::createFileInstance("long");
    std::size_t done = 0;
    for (auto _ : state) {
        if (done == 36) {
            state.PauseTiming();
            instance = audio::createFileInstance("long");
            done = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(audio::fillBuffer(buffer, instance));
        ++done;
    }
    alDeleteBuffers(1, &buffer);
}
BENCHMARK(fill_buffer)->Unit(benchmark::kMicrosecond);

void play_sound(benchmark::State& state)
{
    start_library();
    for (auto _ : state)
        benchmark::DoNotOptimize(audio::playSound("long", 1, 5));
    audio::stopAllSound();
}
BENCHMARK(play_sound)->Unit(benchmark::kMicrosecond);

// Every buffer of a stopped source counts as played: the next refill of
// each source decodes four blocks.
void ten_played_out_sources()
{
    audio::playMusic({"long"}, 0);
    for (int i = 1; i < 10; ++i)
        audio::playSound("long", 0, 5);
    boost::lock_guard<boost::mutex> lock(audio::audio_mutex);
    for (ALuint source : audio::sources)
        alSourceStop(source);
}

void worst_pass()
{
    boost::unique_lock<boost::mutex> lock(audio::audio_mutex);
    for (ALuint source : audio::sources) {
        audio::refill_source(source, audio::sourceToSourceData.at(source), lock);
        alSourceStop(source);
    }
}

void refill_pass(benchmark::State& state)
{
    start_library();
    ten_played_out_sources();
    int passes = 0;
    for (auto _ : state) {
        if (++passes == 8) {
            state.PauseTiming();
            ten_played_out_sources();
            passes = 0;
            state.ResumeTiming();
        }
        worst_pass();
    }
    audio::stopAll();
}
BENCHMARK(refill_pass)->Unit(benchmark::kMillisecond);

// The median time of one block decoded straight.
double one_block_seconds()
{
    std::vector<char> block(audio::block_size);
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        Straight straight;
        times.push_back(seconds_of([&] { straight.decode_blocks(1, block); }));
    }
    std::nth_element(times.begin(), times.begin() + 10, times.end());
    return times[10];
}

// Longest and median of `times`, as counters over `unit`.
void report(benchmark::State& state, const char* name, std::vector<double> times, double unit)
{
    std::sort(times.begin(), times.end());
    state.counters[std::string(name) + "_longest_over_block"] = times.back() / unit;
    state.counters[std::string(name) + "_median_over_block"] = times[times.size() / 2] / unit;
}

// Requests on this thread while another runs worst-case passes of the
// endless sources without a pause: the wait for the audio mutex alone, then
// a whole playSound (whose own fill decodes four blocks); beside them, as
// many playSound requests with no pass running, first.
void play_sound_during_passes(benchmark::State& state)
{
    start_library();
    ten_played_out_sources();
    const double block = one_block_seconds();
    const auto play = [] { benchmark::DoNotOptimize(audio::playSound("long", 1, 5)); };
    std::vector<double> alone;
    for (int i = 0; i < state.max_iterations; ++i)
        alone.push_back(seconds_of(play));
    std::atomic<bool> running{true};
    std::thread passes([&running] {
        while (running)
            worst_pass();
    });
    std::vector<double> waits, plays;
    for (auto _ : state) {
        waits.push_back(seconds_of([] { boost::lock_guard<boost::mutex> lock(audio::audio_mutex); }));
        plays.push_back(seconds_of(play));
    }
    running = false;
    passes.join();
    audio::stopAll();
    state.counters["block_us"] = block * 1e6;
    report(state, "wait", waits, block);
    report(state, "play_sound", plays, block);
    report(state, "play_sound_alone", alone, block);
}
BENCHMARK(play_sound_during_passes)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
