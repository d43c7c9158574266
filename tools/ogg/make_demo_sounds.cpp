// vrdn-make-demo-sounds FOLDER: writes the demo sounds of the package data
// folder into FOLDER/music and FOLDER/sfx: short stereo tones of our own and
// a music loop.

#include "ogg/ogg_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

namespace {

constexpr long rate = 44100;

std::size_t frames(double seconds)
{
    return static_cast<std::size_t>(seconds * rate);
}

// A little tune of eight notes, about four seconds, that loops cleanly.
oggtool::pcm theme()
{
    static const double notes[] = {392.0, 440.0, 523.25, 440.0, 349.23, 392.0, 440.0, 329.63};
    oggtool::pcm tune{2, rate, {}};
    for (double note : notes)
        oggtool::append(tune, oggtool::tone(2, rate, frames(0.5), note, note, 0.25));
    return tune;
}

bool write(const std::string& path, const oggtool::pcm& sound)
{
    std::ofstream out(path, std::ios::binary);
    out << oggtool::encode(sound);
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: vrdn-make-demo-sounds FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/music", ignored);
    std::filesystem::create_directories(folder + "/sfx", ignored);

    const bool written = write(folder + "/music/theme_loop.ogg", theme()) &&
                         write(folder + "/sfx/64_hover_tick.ogg", oggtool::tone(2, rate, frames(0.04), 2000, 1800, 0.3)) &&
                         write(folder + "/sfx/click.ogg", oggtool::tone(2, rate, frames(0.08), 900, 600, 0.4)) &&
                         write(folder + "/sfx/chime.ogg", oggtool::tone(2, rate, frames(0.6), 660, 990, 0.3));
    if (!written) {
        std::cerr << "vrdn-make-demo-sounds: cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
