#ifndef VRDN_INTERPOLATION_MOVEMENT_CALLS_H
#define VRDN_INTERPOLATION_MOVEMENT_CALLS_H

#include "coro/system_call.h"

#include <memory>
#include <string>
#include <vector>

namespace Ogre {
class SceneManager;
}
class Satellite;

namespace Interpolation {

class Manager;

// The calls that rearrange the scene "sm" at once, without animation. Each
// takes one table of names (its elements as text: nil reads as "", any
// other value that is not a string fails with "expected string"), checks
// every name before it changes anything, and lets the task go on in the same
// pass with no results. A call given no table fails with
// "<Class>: expected table". A change that would take anything out of the
// world's bounds (world_bounds) is refused with one warning and changes
// nothing, and the task goes on: "MoveCall: destination overflows the
// world's bounds: <farthest coordinate>", "<Class>: <camera> on <node>
// overflows the world's bounds: <farthest coordinate of its box>".
class MovementCall : public Coro::SystemCall {
public:
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) final;

protected:
    // `label` names the call in its errors; `count` elements are read.
    MovementCall(const std::string& name, const char* label, int count, Manager& manager);

    // The checks and the change, with the names read.
    virtual void act(Ogre::SceneManager& scene, const std::vector<std::string>& names) = 0;

private:
    const char* label;
    int count;
    Manager& manager;
};

// "move" {node, place}: the node takes the place's position and orientation
// relative to its parent.
class MoveCall final : public MovementCall {
public:
    explicit MoveCall(Manager& manager);

private:
    void act(Ogre::SceneManager& scene, const std::vector<std::string>& names) override;
};

// "attach" {camera, node}: hangs the camera on the node at its centre, with
// no tracking, looking at the scene's origin, and switches the orbit camera
// off.
class AttachCall final : public MovementCall {
public:
    AttachCall(Manager& manager, Satellite& satellite);

private:
    void act(Ogre::SceneManager& scene, const std::vector<std::string>& names) override;
    Satellite& satellite;
};

// "detach" {camera}: takes the camera off the node it hangs on, if any.
class DetachCall final : public MovementCall {
public:
    explicit DetachCall(Manager& manager);

private:
    void act(Ogre::SceneManager& scene, const std::vector<std::string>& names) override;
};

// "relocate" {camera, node, destination}: turns the orbit camera's rig (its
// node "core") towards the destination, hangs the camera on the node, where
// it keeps its own position, looking at the scene's origin, and hands the
// view back to the orbit camera, aimed at the destination.
class RelocateCall final : public MovementCall {
public:
    RelocateCall(Manager& manager, Satellite& satellite);

private:
    void act(Ogre::SceneManager& scene, const std::vector<std::string>& names) override;
    Satellite& satellite;
};

} // namespace Interpolation

#endif
