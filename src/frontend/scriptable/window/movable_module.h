#ifndef VRDN_FRONTEND_SCRIPTABLE_WINDOW_MOVABLE_MODULE_H
#define VRDN_FRONTEND_SCRIPTABLE_WINDOW_MOVABLE_MODULE_H

struct lua_State;

namespace Ogre {
class SceneManager;
}

namespace Coro {
class WaitOnCall;
}

namespace Movable {
class Manager;
}

// Opens the Lua module `movable` (the global table and
// package.loaded.movable): scripts move, scale and recolour globe markers,
// given by the waitable handles that scripts hold, and snap scene nodes of
// `scene`, given by name, onto each other.
//
//   snap_node(a, b)               node a to node b's position, each relative
//                                 to its own parent
//   set_position(marker, {x, y, z}), get_position(marker) -> {x, y, z}
//   set_scale(marker, {x, y, z}), get_scale(marker) -> {x, y, z}
//                                 the marker node's, relative to its parent;
//                                 a coordinate the table lacks keeps its
//                                 value, one that is no number reads as 0
//   set_material(marker [, name]) no name or nil: the empty name
//   get_material(marker) -> name  the name last set; empty before
//   get_mouse_down() -> flag      true from a press to the next release
//   describe(marker) -> {name, x, y, z}   the marker node's name and position
//
// Bad arguments raise Lua errors and change nothing: a marker that is not a
// number ("bad handle value?: expected number, got <type>"), a handle the
// registry does not know (its message), a waitable that is no marker
// ("Handle <h> was not a Movable::Gizmo"), a node name that is not a string
// ("bad handle value?: expected string, got <type>") or names no node ("No
// SceneNode called [<name>] was found"), a table that is none ("bad table
// value?: expected table, got <type>"). A place or scale with which anything
// under the node would leave the world's bounds is refused with one warning
// and changes nothing (world_bounds: "<function>: <its coordinate farthest
// from 0> overflows the world's bounds: <value>", snap_node's named
// "target"). The three objects must outlive the Lua state.
int luaopen_movable(lua_State* L, Ogre::SceneManager& scene, Coro::WaitOnCall& waits, Movable::Manager& markers);

#endif
