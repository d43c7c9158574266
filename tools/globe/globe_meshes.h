#ifndef VRDN_TOOLS_GLOBE_GLOBE_MESHES_H
#define VRDN_TOOLS_GLOBE_GLOBE_MESHES_H

// The meshes of the globe, written as the engine's binary meshes. Vertices
// carry a position, a normal and the map position of sphere.h. Needs the
// engine's root and a buffer manager.

#include <array>
#include <string>

namespace globe_tool {

// The globe: a sphere of `radius` in eight pieces (four quarters of
// longitude, north and south), the piece from longitude -180 + 90 k on the
// northern half wearing materials[k], the southern one materials[4 + k].
void write_globe_mesh(const std::string& path, double radius, const std::array<std::string, 8>& materials);

// A whole sphere of `radius` wearing one material.
void write_sphere_mesh(const std::string& path, double radius, const std::string& material);

// A flat disc of `radius` in the x-y plane, facing +z.
void write_disc_mesh(const std::string& path, double radius, const std::string& material);

} // namespace globe_tool

#endif
