#ifndef VRDN_FRONTEND_UTILS_UTILS_MODULE_H
#define VRDN_FRONTEND_UTILS_UTILS_MODULE_H

#include <map>
#include <string>

struct lua_State;

// Opens the Lua module `utils` (the global table and package.loaded.utils):
//
//   utils.warning(...)            one warning line on standard error:
//                                 "logging::<name as called> <file>:<line>(<caller>)\t"
//                                 and the arguments up to the first nil,
//                                 blank-separated (values without a text
//                                 form as nothing), the names and the
//                                 arguments quoted as the log quotes
//                                 outside text
//   utils.debug(...), utils.info(...)   write nothing
//   utils.set_debug(flag), utils.is_debug() -> flag   one switch, true at start
//   utils.tagged_nodes(text, {tag, ...}) -> {node, ...}
//                                 the nodes recorded under the tags, in tag
//                                 order, whose names hold `text`; a name equal
//                                 to the one before it is dropped
//   utils.child_nodes(name) -> {node, ...}     the node's children in scene "sm"
//   utils.nodes_related_to(name) -> {node, ...}
//                                 the children of "globe/globe_rootNode" whose
//                                 names hold the name's key: the part after
//                                 "globe/", cut before its last "Node", + "_"
//   utils.mem()                   a report of the engine's resource memory on
//                                 standard error
//
// `tags` maps tag ids to node names, as the scene loader records them; it
// must outlive the Lua state.
int luaopen_utils(lua_State* L, const std::multimap<std::string, std::string>& tags);

#endif
