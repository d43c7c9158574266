/*
 * Writes globe, sphere and disc meshes to the engine's binary format. Each shape is first built in
 * memory as pieces of interleaved vertices and 16-bit indices. write_mesh then turns each piece
 * into a submesh with its own buffers, sets the bounds it is given, loads the mesh, exports it to
 * the path, and removes it from the mesh manager. The mesh is named after its path, so it must not
 * already exist in that manager.
 */
#include "globe/globe_meshes.h"

#include "globe/sphere.h"

#include <OGRE/OgreHardwareBufferManager.h>
#include <OGRE/OgreMaterialManager.h>
#include <OGRE/OgreMesh.h>
#include <OGRE/OgreMeshManager.h>
#include <OGRE/OgreMeshSerializer.h>
#include <OGRE/OgreSubMesh.h>

#include <cstdint>
#include <vector>

namespace globe_tool {

namespace {

// The vertices and triangles of one submesh.
struct piece {
    // Eight floats make 32 bytes a vertex, matching the offsets 0, 12 and 24 and the vertex size
    // in add_submesh.
    std::vector<float> vertices; // x, y, z, normal x, y, z, u, v
    std::vector<std::uint16_t> indices;
    std::string material;

    std::uint16_t add(const point& position, const point& normal, double u, double v)
    {
        // The new vertex's index is the count before it is added. Indices are 16-bit, so a piece
        // can hold at most 65536 vertices.
        const std::size_t index = vertices.size() / 8;
        for (double value : {position.x, position.y, position.z, normal.x, normal.y, normal.z, u, v})
            vertices.push_back(static_cast<float>(value));
        return static_cast<std::uint16_t>(index);
    }
};

// The part of a sphere of `radius` between two latitudes and two
// longitudes, in `rows` x `columns` cells, its triangles facing outwards.
piece sphere_part(double radius, double lat0, double lat1, double lon0, double lon1, int rows, int columns)
{
    piece part;
    for (int i = 0; i <= rows; ++i) {
        const double lat = lat0 + (lat1 - lat0) * i / rows;
        for (int j = 0; j <= columns; ++j) {
            const double lon = lon0 + (lon1 - lon0) * j / columns;
            const point normal = direction(lat, lon);
            // Texture coordinates follow sphere.h: longitude -180 gives u 0, and latitude 90 gives
            // v 0.
            part.add(scaled(normal, radius), normal, (lon + 180.0) / 360.0, (90.0 - lat) / 180.0);
        }
    }
    // Rows go north, columns east: east x north points outwards.
    const auto at = [columns](int i, int j) { return static_cast<std::uint16_t>(i * (columns + 1) + j); };
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Each cell gives two triangles, (i,j)(i,j+1)(i+1,j+1) and (i,j)(i+1,j+1)(i+1,j), both
            // wound so they face outwards.
            for (std::uint16_t index : {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)})
                part.indices.push_back(index);
        }
    }
    return part;
}

void add_submesh(Ogre::Mesh& mesh, const piece& part)
{
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    Ogre::SubMesh* sub = mesh.createSubMesh();
    // Every piece gets its own vertex data, so pieces share no vertices along their edges.
    sub->useSharedVertices = false;
    sub->vertexData = OGRE_NEW Ogre::VertexData();
    sub->vertexData->vertexCount = part.vertices.size() / 8;
    Ogre::VertexDeclaration* declaration = sub->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    Ogre::HardwareVertexBufferSharedPtr vertices =
        buffers.createVertexBuffer(32, sub->vertexData->vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    // The whole buffer is written at once, and the old contents may be discarded.
    vertices->writeData(0, vertices->getSizeInBytes(), part.vertices.data(), true);
    sub->vertexData->vertexBufferBinding->setBinding(0, vertices);

    sub->indexData->indexCount = part.indices.size();
    // 16-bit indices, matching piece.indices.
    sub->indexData->indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, part.indices.size(),
                                                            Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    sub->indexData->indexBuffer->writeData(0, sub->indexData->indexBuffer->getSizeInBytes(), part.indices.data(), true);
    // A submesh keeps a material it can find, so the name needs one here.
    Ogre::MaterialManager::getSingleton().createOrRetrieve(part.material, "General");
    sub->setMaterialName(part.material);
}

// Writes the pieces as one mesh whose bounds are the box and sphere of `reach`.
void write_mesh(const std::string& path, const std::vector<piece>& parts, const Ogre::AxisAlignedBox& box,
                double reach)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(path, "General");
    for (const piece& part : parts)
        add_submesh(*mesh, part);
    // The caller's box and radius are set as the mesh bounds.
    mesh->_setBounds(box);
    mesh->_setBoundingSphereRadius(static_cast<Ogre::Real>(reach));
    // The mesh is loaded before the serializer writes it out.
    mesh->load();
    Ogre::MeshSerializer().exportMesh(mesh.get(), path);
    // Removing the mesh frees its name in the manager for a later call.
    Ogre::MeshManager::getSingleton().remove(mesh);
}

Ogre::AxisAlignedBox cube(double radius)
{
    const auto r = static_cast<Ogre::Real>(radius);
    return {-r, -r, -r, r, r, r};
}

} // namespace

void write_globe_mesh(const std::string& path, double radius, const std::array<std::string, 8>& materials)
{
    std::vector<piece> parts;
    for (int half = 0; half < 2; ++half) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            const double lon0 = -180.0 + 90.0 * quarter;
            // Half 0 covers latitudes 0 to 90 and half 1 covers -90 to 0.
            const double lat0 = half == 0 ? 0.0 : -90.0;
            // 24 × 24 cells over 90° makes each cell 3.75°, and each piece has 625 vertices.
            parts.push_back(sphere_part(radius, lat0, lat0 + 90.0, lon0, lon0 + 90.0, 24, 24));
            // Quarter k of the north gets materials[k]; the same quarter of the south gets
            // materials[4 + k].
            parts.back().material = materials[std::size_t(half * 4 + quarter)];
        }
    }
    write_mesh(path, parts, cube(radius), radius);
}

void write_sphere_mesh(const std::string& path, double radius, const std::string& material)
{
    // 48 × 96 cells are again 3.75° each, giving 49 × 97 = 4753 vertices, within the 16-bit limit.
    piece whole = sphere_part(radius, -90.0, 90.0, -180.0, 180.0, 48, 96);
    whole.material = material;
    write_mesh(path, {whole}, cube(radius), radius);
}

void write_disc_mesh(const std::string& path, double radius, const std::string& material)
{
    constexpr int segments = 32;
    piece disc;
    disc.material = material;
    const point facing{0.0, 0.0, 1.0};
    // The centre is vertex 0. The rim runs from index 1 to 33, and the last rim vertex repeats the
    // first, so the fan closes.
    disc.add({0.0, 0.0, 0.0}, facing, 0.5, 0.5);
    for (int k = 0; k <= segments; ++k) {
        const double angle = 2.0 * pi * k / segments;
        const double c = std::cos(angle), s = std::sin(angle);
        // v uses -0.5 s, so the top of the texture lies towards +y.
        disc.add({radius * c, radius * s, 0.0}, facing, 0.5 + 0.5 * c, 0.5 - 0.5 * s);
    }
    // Counter-clockwise seen from +z.
    for (std::uint16_t k = 1; k <= segments; ++k) {
        // Fan triangles (0, k, k + 1) for k from 1 to 32 reach rim index 33.
        for (std::uint16_t index : {std::uint16_t(0), k, std::uint16_t(k + 1)})
            disc.indices.push_back(index);
    }
    const auto r = static_cast<Ogre::Real>(radius);
    // The box is flat in z, because the disc lies in the x-y plane.
    write_mesh(path, {disc}, Ogre::AxisAlignedBox(-r, -r, 0, r, r, 0), radius);
}

} // namespace globe_tool
