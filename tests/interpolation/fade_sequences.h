#ifndef VRDN_TESTS_INTERPOLATION_FADE_SEQUENCES_H
#define VRDN_TESTS_INTERPOLATION_FADE_SEQUENCES_H

// Fades of one object that overlap, end early, are stopped and restarted, as
// a table that the widget fade and the entity fade both play: whatever the
// sequence, the object ends on its own materials, shown or hidden as the
// last fade to end left it, with no clone left behind.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace interpolation_test {

// One action, at its time on the animations' clock; the animations are
// stepped at that time first.
struct fade_act {
    double at;
    // A fade from `from` to `to` (transparencies: 0 opaque, 1 invisible)
    // over `duration` seconds, when `stopped` is none.
    double from;
    double to;
    double duration;
    // A stop of the fade started `stopped`-th (from 0), with or without its end.
    enum stop_kind { none, without_end, with_end } stop;
    std::size_t stopped;
};

inline fade_act start_fade(double at, double from, double to, double duration)
{
    return {at, from, to, duration, fade_act::none, 0};
}

inline fade_act stop_fade(double at, std::size_t stopped, fade_act::stop_kind kind)
{
    return {at, 0, 0, 0, kind, stopped};
}

struct fade_sequence {
    const char* name;
    std::vector<fade_act> acts;
    // Where the last fade to end left the object.
    bool hidden;
};

// Every fade lasts one second at most.
inline const std::vector<fade_sequence>& fade_sequences()
{
    const auto without_end = fade_act::without_end;
    const auto with_end = fade_act::with_end;
    static const std::vector<fade_sequence> sequences = {
        {"one fade out", {start_fade(0, 0, 1, 1)}, true},
        {"two started together, the fade in ends last", {start_fade(0, 0, 1, 0.3), start_fade(0, 1, 0, 0.8)}, false},
        {"overlapping, the later ends last", {start_fade(0, 0, 1, 0.5), start_fade(0.1, 1, 0, 1)}, false},
        {"overlapping, the earlier ends last", {start_fade(0, 0, 1, 1), start_fade(0.1, 1, 0, 0.5)}, true},
        {"three at once", {start_fade(0, 0, 1, 1), start_fade(0, 1, 0, 0.6), start_fade(0, 0, 0.5, 0.8)}, true},
        {"stopped with its end, then restarted",
         {start_fade(0, 0, 1, 1), stop_fade(0.5, 0, with_end), start_fade(0.6, 1, 0, 0.5)},
         false},
        {"stopped without its end, then restarted",
         {start_fade(0, 0, 1, 1), stop_fade(0.5, 0, without_end), start_fade(0.6, 1, 0, 0.5)},
         false},
        {"stopped without its end, then restarted to fade out",
         {start_fade(0, 1, 0, 1), stop_fade(0.5, 0, without_end), start_fade(0.6, 0, 1, 0.5)},
         true},
        {"stopped without its end while another runs",
         {start_fade(0, 0, 1, 1), start_fade(0, 1, 0, 0.5), stop_fade(0.25, 0, without_end)},
         false},
        {"stopped with its end while another runs",
         {start_fade(0, 1, 0, 1), start_fade(0, 0, 1, 0.5), stop_fade(0.25, 0, with_end)},
         true},
        {"two stopped without their ends, then one runs to its end",
         {start_fade(0, 0, 1, 1), start_fade(0.1, 0, 0.5, 1), stop_fade(0.2, 0, without_end), stop_fade(0.3, 1, without_end),
          start_fade(0.4, 0.5, 0, 0.5)},
         false},
    };
    return sequences;
}

// How a test makes its object's fades.
struct fade_driver {
    std::function<void(double at)> step;
    // A fade from now; its animation handle.
    std::function<std::uint64_t(double from, double to, double duration)> start;
    std::function<void(std::uint64_t handle, bool finish)> stop;
};

// Plays the sequence with the animations stepped every 50 ms, on to a time
// when every fade has ended.
inline void play(const fade_sequence& sequence, const fade_driver& driver)
{
    const double tick = 0.05;
    long now = 0;
    const auto step_to = [&](double at) {
        for (const long until = std::lround(at / tick); now <= until; ++now)
            driver.step(static_cast<double>(now) * tick);
    };
    std::vector<std::uint64_t> started;
    for (const fade_act& act : sequence.acts) {
        step_to(act.at);
        if (act.stop == fade_act::none)
            started.push_back(driver.start(act.from, act.to, act.duration));
        else
            driver.stop(started.at(act.stopped), act.stop == fade_act::with_end);
    }
    step_to(sequence.acts.back().at + 2.0);
}

} // namespace interpolation_test

#endif
