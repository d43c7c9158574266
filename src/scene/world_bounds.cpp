#include "scene/world_bounds.h"

#include "core/checked_numbers.h"
#include "core/logging.h"
#include "scene/camera_lens.h"

#include <OGRE/OgreFrustum.h>
#include <OGRE/OgreSceneNode.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace world_bounds {
namespace {

// What a node's world transform reaches, as the engine derives it (in
// double precision here, so that nothing overflows on the way): its world
// scale, axis by axis, and a bound of its distance from the world's origin
// that holds whatever the orientations of it and the nodes above it.
struct frame {
    double scale[3];
    double reach;
};

// The world itself, above every root node.
constexpr frame origin = {{1.0, 1.0, 1.0}, 0.0};

// The frame of `node` at `position` with `scale`, relative to a parent of
// frame `parent`: the parent's scale times its own (when it inherits scale),
// and its place the parent's plus its position scaled by the parent's scale
// (turned by the parent's orientation, which keeps its length).
frame frame_under(const frame& parent, const Ogre::Node& node, const Ogre::Vector3& position,
                  const Ogre::Vector3& scale)
{
    frame child{};
    double squared = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        child.scale[axis] = node.getInheritScale() ? parent.scale[axis] * scale[axis] : double(scale[axis]);
        const double offset = parent.scale[axis] * position[axis];
        squared += offset * offset;
    }
    child.reach = parent.reach + std::sqrt(squared);
    return child;
}

// The frame of a node as it stands, from the root node of its chain down.
frame frame_of(const Ogre::Node& node)
{
    std::vector<const Ogre::Node*> chain;
    for (const Ogre::Node* above = &node; above; above = above->getParent())
        chain.push_back(above);
    frame place = origin;
    for (auto down = chain.rbegin(); down != chain.rend(); ++down)
        place = frame_under(place, **down, (*down)->getPosition(), (*down)->getScale());
    return place;
}

bool within(double value)
{
    return std::fabs(value) <= limit; // false for NaN
}

bool within(const frame& place)
{
    return within(place.reach) && within(place.scale[0]) && within(place.scale[1]) && within(place.scale[2]);
}

// A box of an object's own space.
struct box {
    double min[3];
    double max[3];
};

box box_from(const checked::frustum_box& frustum)
{
    return {{frustum.min[0], frustum.min[1], frustum.min[2]}, {frustum.max[0], frustum.max[1], frustum.max[2]}};
}

// The box the engine bounds an object with in its own space; none for an
// object it does not bound (a null or infinite box, as a light's). A
// perspective camera's box is derived from its settings, as the engine will
// derive it at the next frame: the box it holds may still be the last one.
std::optional<box> own_box(const Ogre::MovableObject& object)
{
    const auto* frustum = dynamic_cast<const Ogre::Frustum*>(&object);
    if (frustum && frustum->getProjectionType() == Ogre::PT_PERSPECTIVE)
        return box_from(checked::box_of(camera_lens::settings(*frustum)));
    const Ogre::AxisAlignedBox& bounds = object.getBoundingBox();
    if (!bounds.isFinite())
        return std::nullopt;
    const Ogre::Vector3& min = bounds.getMinimum();
    const Ogre::Vector3& max = bounds.getMaximum();
    return box{{min.x, min.y, min.z}, {max.x, max.y, max.z}};
}

// A bound of the farthest coordinate of a box of an object's own space in
// world terms, the object hanging on a node of frame `place`: its centre and
// its half size go through the node's scale, then are turned (which keeps
// their lengths) and moved to the node's place. NaN for a box with NaN.
double farthest(const frame& place, const box& own)
{
    double centre = 0.0;
    double half = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double middle = (own.min[axis] + own.max[axis]) / 2.0 * place.scale[axis];
        const double extent = (own.max[axis] - own.min[axis]) / 2.0 * place.scale[axis];
        centre += middle * middle;
        half += extent * extent;
    }
    return place.reach + std::sqrt(centre) + std::sqrt(half);
}

// The same for an object: its node's place when it has no box.
double farthest(const frame& place, const Ogre::MovableObject& object)
{
    const std::optional<box> own = own_box(object);
    return own ? farthest(place, *own) : place.reach;
}

// True when `node`, of frame `place`, and everything under it stay within
// bounds. Chains of nodes can be as deep as scripts make them: the walk
// keeps its own stack.
bool fits_under(const Ogre::SceneNode& node, const frame& place)
{
    std::vector<std::pair<const Ogre::SceneNode*, frame>> pending{{&node, place}};
    while (!pending.empty()) {
        const auto [current, at] = pending.back();
        pending.pop_back();
        if (!within(at))
            return false;
        for (const Ogre::MovableObject* object : current->getAttachedObjects()) {
            if (!within(farthest(at, *object)))
                return false;
        }
        for (const Ogre::Node* child : current->getChildren())
            pending.emplace_back(static_cast<const Ogre::SceneNode*>(child),
                                 frame_under(at, *child, child->getPosition(), child->getScale()));
    }
    return true;
}

// True when `node` and everything under it stay within bounds with `node`
// at `position` and `scale`.
bool fits(const Ogre::SceneNode& node, const Ogre::Vector3& position, const Ogre::Vector3& scale)
{
    const Ogre::Node* parent = node.getParent();
    return fits_under(node, frame_under(parent ? frame_of(*parent) : origin, node, position, scale));
}

// The refusal of `object` on `node`, or none when it stays within bounds.
std::optional<std::string> attach_refusal(const Ogre::MovableObject& object, const Ogre::SceneNode& node,
                                          const char* subject)
{
    const double reach = farthest(frame_of(node), object);
    if (within(reach))
        return std::nullopt;
    return checked::overflows_world(std::string(subject) + ": " + object.getName() + " on " + node.getName(), reach);
}

} // namespace

int farthest_axis(const Ogre::Vector3& vector)
{
    int far_axis = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (std::fabs(vector[axis]) > std::fabs(vector[far_axis]))
            far_axis = axis;
    }
    return far_axis;
}

refusal refusal_of(std::string subject, const Ogre::Vector3& vector)
{
    return {std::move(subject), vector[farthest_axis(vector)]};
}

void check(const Ogre::SceneNode& node, const Ogre::Vector3& position, const Ogre::Vector3& scale,
           const refusal& refused)
{
    if (!fits(node, position, scale))
        throw std::runtime_error(checked::overflows_world(refused.subject, refused.value));
}

bool place(Ogre::SceneNode& node, const Ogre::Vector3& position, const Ogre::Vector3& scale, const refusal& refused)
{
    if (!fits(node, position, scale)) {
        VRDN_WARNING << checked::overflows_world(refused.subject, refused.value);
        return false;
    }
    node.setPosition(position);
    node.setScale(scale);
    return true;
}

void check_attach(const Ogre::MovableObject& object, const Ogre::SceneNode& node, const char* subject)
{
    if (const std::optional<std::string> refusal = attach_refusal(object, node, subject))
        throw std::runtime_error(*refusal);
}

bool may_attach(const Ogre::MovableObject& object, const Ogre::SceneNode& node, const char* subject)
{
    const std::optional<std::string> refusal = attach_refusal(object, node, subject);
    if (refusal)
        VRDN_WARNING << *refusal;
    return !refusal;
}

bool frustum_fits(const Ogre::Frustum& camera, const checked::lens& settings)
{
    const Ogre::SceneNode* node = camera.getParentSceneNode();
    return within(farthest(node ? frame_of(*node) : origin, box_from(checked::box_of(settings))));
}

} // namespace world_bounds
