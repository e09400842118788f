/*
 * Packs the separate streams of a MeshData into one interleaved vertex buffer and keeps it on the
 * device with its indices, index count and bounds. The constructor makes the vertex array once and
 * leaves the filling to Update, which can be called again with data of another size. A shared unit
 * quad is built on demand.
 */
#include "engine/render/mesh.h"

#include "engine/math/scalar.h"
#include "engine/render/gl/device.h"
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Engine {

namespace {

// One vertex as the buffer holds it. DescribeLayout takes its stride and offsets from here, but
// its component counts and types are written by hand and must follow a change.
struct PackedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    std::array<std::uint8_t, 4> color;
};

std::uint8_t ToByte(float channel)
{
    // Clamped first, since a byte would wrap: 1.5 would round to 383 and be cut to 127. A channel
    // of 0.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255));
}

// The positions set the vertex count. A shorter stream is filled up with its default, and extra
// entries in a longer one are ignored.
std::vector<PackedVertex> Pack(const MeshData& data)
{
    std::vector<PackedVertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Color color = i < data.colors.size() ? data.colors[i] : WHITE;
        vertices[i] = {data.positions[i],
                       i < data.normals.size() ? data.normals[i] : UP,
                       i < data.uvs.size() ? data.uvs[i] : Vec2{0},
                       {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}};
    }
    return vertices;
}

void DescribeLayout()
{
    constexpr GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
}

} // namespace

Mesh::Mesh(const MeshData& data)
{
    Gl::MakeVertexArray(m_vertexArray, m_vertexBuffer, m_indexBuffer, DescribeLayout);
    Update(data);
}

Mesh::~Mesh()
{
    Gl::DeleteVertexArray(m_vertexArray, m_vertexBuffer, m_indexBuffer);
}

namespace {

std::shared_ptr<Mesh> s_unitQuad;
// Drops only this pointer: a caller holding a copy keeps the mesh alive, and the next UnitQuad
// call builds a new one.
const DeviceRelease s_release([] { s_unitQuad.reset(); });

} // namespace

const std::shared_ptr<Mesh>& Mesh::UnitQuad()
{
    if (!s_unitQuad) {
        MeshData data;
        data.positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
        data.normals.assign(4, -FORWARD);
        data.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The triangles share the diagonal from corner 0 to corner 2 and turn clockwise with x
        // right and y up, the winding the renderer sets as front.
        data.indices = {0, 1, 2, 0, 2, 3};
        data.Complete();
        s_unitQuad = std::make_shared<Mesh>(data);
    }
    return s_unitQuad;
}

void Mesh::Update(const MeshData& data)
{
    const std::vector<PackedVertex> vertices = Pack(data);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Bound before the index upload, which goes to the index buffer of the bound array.
    glBindVertexArray(m_vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    m_indexCount = data.indices.size();
    // Kept in step with the buffers: the renderer culls by these bounds, so old ones could hide a
    // mesh that is in view.
    m_bounds = data.ComputeBounds();
}

} // namespace Engine
