/*
 * Animates an image by stepping through the frames of the first texture unit of its material.
 * Construction extends those frames once, padding a single picture to fill the duration and
 * appending each insert material's pictures in ascending key order. It can start part way through
 * at an offset, then connects an idle timer on the manager's frame signal. Each expiry advances
 * one frame and resets the timer. A loops value of 0 repeats forever; otherwise, once the loops
 * are used up, each later step emits finished.
 */
#include "toolkit/cartoon.h"

#include "core/logging.h"
#include "core/timer.h"
#include "toolkit/detail/lookups.h"
#include "toolkit/manager.h"

#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreTextureUnitState.h>
#include <OGRE/Overlay/OgreOverlayContainer.h>

#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

namespace Toolkit {

namespace {

// The pictures of a texture unit, in frame order; a unit without a texture
// has none.
std::vector<std::string> pictures_of(const Ogre::TextureUnitState* unit)
{
    std::vector<std::string> pictures;
    if (!unit)
        return pictures;
    for (unsigned frame = 0; frame < unit->getNumFrames(); ++frame)
        if (!unit->getFrameTextureName(frame).empty())
            pictures.push_back(unit->getFrameTextureName(frame));
    return pictures;
}

} // namespace

Cartoon::Cartoon(Manager& manager, const std::string& name, position_t x, position_t y, double w, double h,
                 const std::string& base_material, double duration,
                 std::map<unsigned, std::pair<std::string, double>> inserts, unsigned loops, double offset)
    : Image(manager, name, std::move(x), std::move(y), w, h, base_material, 0.0, false, flip_none),
      duration(duration),
      loop_forever(loops == 0),
      loops_left(loops),
      anim_offset(offset)
{
    type = "cartoon";
    build_frames(inserts);
    if (anim_offset > 0) {
        // The offset is rounded to whole frames; an offset that is not below frame_count leaves
        // the cartoon at its current frame.
        const std::uint32_t first = frames_for(anim_offset);
        if (first < frame_count) {
            current_frame = first;
            detail::first_unit(material)->setCurrentFrame(first);
        }
    }
    frame_timer = std::make_shared<timer::IdleTimer>(manager.frame_signal, frame_rate);
    frame_timer->expired.connect(sigc::mem_fun(*this, &Cartoon::update));
}

Cartoon::~Cartoon() = default;

std::uint32_t Cartoon::frames_for(double seconds) const
{
    // The negated test also turns NaN into 0 frames, besides zero and negative times.
    if (!(seconds > 0))
        return 0;
    // Rounds to the nearest frame: a time of 2.4 frame periods gives floor(2.9) = 2, and 2.5 gives
    // 3.
    const double frames = std::floor(seconds / frame_rate + 0.5);
    if (frames > max_frames)
        throw logging::engine_error("Toolkit::Cartoon: " + logging::bounded(container->getName()) + ": " +
                                    std::to_string(seconds) + " s is more than " + std::to_string(max_frames) +
                                    " frames");
    return static_cast<std::uint32_t>(frames);
}

void Cartoon::build_frames(const std::map<unsigned, std::pair<std::string, double>>& inserts)
{
    Ogre::TextureUnitState* unit = detail::first_unit(material);
    std::vector<std::string> frames = pictures_of(unit);
    std::uint32_t added = 0;
    const auto append = [&](const std::string& picture, std::uint32_t count) {
        // Written as a subtraction so that added plus count cannot overflow; added never goes past
        // max_frames.
        if (count > max_frames - added)
            throw logging::engine_error("Toolkit::Cartoon: " + logging::bounded(container->getName()) +
                                        ": more than " + std::to_string(max_frames) + " frames");
        frames.insert(frames.end(), count, picture);
        added += count;
    };
    // A single-picture base is held for the duration by repeating it, so a duration of 3 frames
    // leaves 4 copies in total.
    if (frames.size() == 1)
        append(frames.front(), frames_for(duration));
    for (const auto& insert : inserts) {
        const std::string& name = insert.second.first;
        const Ogre::MaterialPtr source = Ogre::MaterialManager::getSingleton().getByName(name);
        if (!source) {
            VRDN_WARNING << "cartoon " << container->getName() << ": no material named '" << logging::excerpt(name)
                         << "', insert skipped";
            continue;
        }
        const std::vector<std::string> pictures = pictures_of(detail::first_unit(source));
        // An insert with one picture is repeated for its own time; one with several contributes
        // each picture once; one with no texture adds nothing.
        if (pictures.size() == 1)
            append(pictures.front(), frames_for(insert.second.second));
        else
            for (const std::string& picture : pictures)
                append(picture, 1);
    }
    if (!unit) {
        if (added > 0)
            VRDN_WARNING << "cartoon " << container->getName() << ": no texture unit in '" << material->getName()
                         << "' to hold its frames";
        return;
    }
    // A duration of 0 stops Ogre from animating the unit itself; frames change only through step.
    if (added > 0)
        unit->setAnimatedTextureName(frames, 0);
    frame_count = unit->getNumFrames();
}

void Cartoon::update()
{
    try {
        step();
    } catch (const std::exception& e) {
        // Failures are logged rather than thrown out of the frame signal's handler.
        VRDN_WARNING << "cartoon frame step failed: " << e;
    }
}

void Cartoon::step()
{
    if (!loop_forever && loops_left == 0) {
        finished.emit();
        return;
    }
    std::uint32_t next = current_frame + 1;
    // With 3 frames and 2 loops, the frames shown are 0,1,2,0,1,2,0; the step after the second
    // wrap finds loops_left at 0 and emits finished.
    if (next >= frame_count) {
        next = 0;
        if (!loop_forever)
            --loops_left;
    }
    current_frame = next;
    // The unit shown now: another material may have replaced the one whose
    // frames were counted, so its own frame count bounds the step.
    if (Ogre::TextureUnitState* unit = detail::first_unit(material)) {
        const unsigned shown = unit->getNumFrames();
        if (shown > 0)
            unit->setCurrentFrame(next < shown ? next : 0);
    }
    frame_timer->reset();
}

} // namespace Toolkit
