#pragma once

#include "engine/render/bounds.h"
#include "engine/render/mesh_data.h"

#include <cstdint>
#include <memory>

namespace Engine {

/// A mesh on the graphics device, made from MeshData; meshes made in code or from data are shared by pointer.
class Mesh final {
public:
    explicit Mesh(const MeshData& data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// A 1 x 1 square in the x-y plane around the origin, facing -z (towards an unturned camera), uvs 0..1.
    static const std::shared_ptr<Mesh>& UnitQuad();

    /// Replaces the vertices and triangles, for meshes that change every frame.
    void Update(const MeshData& data);

    const Bounds& GetBounds() const { return m_bounds; }
    std::size_t TriangleCount() const { return m_indexCount / 3; }
    std::size_t IndexCount() const { return m_indexCount; }
    std::uint32_t VertexArray() const { return m_vertexArray; }

private:
    std::uint32_t m_vertexArray = 0;
    std::uint32_t m_vertexBuffer = 0;
    std::uint32_t m_indexBuffer = 0;
    std::size_t m_indexCount = 0;
    Bounds m_bounds;
};

} // namespace Engine
