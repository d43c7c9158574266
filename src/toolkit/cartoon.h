#ifndef VRDN_TOOLKIT_CARTOON_H
#define VRDN_TOOLKIT_CARTOON_H

#include "toolkit/image.h"

#include <sigc++/sigc++.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace timer {
class IdleTimer;
}

namespace Toolkit {

// An image that plays a frame animation at 24 frames per second at most: a
// still base picture held for a time (or the base's own frames), then the
// inserts in the order of their keys (a single picture held for its time, or
// the frames of an animated one once each), for a number of loops or for
// ever. The frames are those of the first texture unit of the image's clone;
// each firing of the frame timer shows the next one. Once the last loop has
// played, the first frame stays and `finished` is emitted on every frame.
class Cartoon : public Image {
public:
    // Seconds per frame: the timer's period and the unit of durations.
    static constexpr double frame_rate = 1.0 / 24.0;
    // The most frames that durations and animated inserts may add, and the
    // latest frame an offset may start at: an hour of playing.
    static constexpr std::uint32_t max_frames = 86400;

    // Inserts map a key (their order) to a material name and a time in
    // seconds; loop count 0 plays for ever; the offset in seconds picks the
    // first frame shown. Starts shown, unflipped and unturned. Throws
    // std::runtime_error naming the element when a time or the offset
    // asks for more than `max_frames` frames.
    Cartoon(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h,
            const std::string& base_material, double duration,
            std::map<unsigned, std::pair<std::string, double>> inserts, unsigned loops, double offset);
    ~Cartoon() override;

    // One frame step, run by the frame timer. Never throws: it runs inside
    // the frame signal.
    void update();

    double duration;
    bool loop_forever;
    std::uint32_t loops_left;
    double anim_offset;
    std::uint32_t frame_count = 0;
    std::uint32_t current_frame = 0;
    std::shared_ptr<timer::IdleTimer> frame_timer;
    sigc::signal<void> finished;

private:
    void build_frames(const std::map<unsigned, std::pair<std::string, double>>& inserts);
    // The number of frames that show `seconds`; 0 for a time that is not
    // positive. Throws above `max_frames`.
    std::uint32_t frames_for(double seconds) const;
    void step();
};

} // namespace Toolkit

#endif
