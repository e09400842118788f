#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/bounds.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A mesh on the processor's side: one entry per vertex in each list, three indices a triangle. Triangles are
/// wound so that cross(b - a, c - a) points out of the surface.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const { return Bounds::Of(positions); }

    /// Fills missing normals, uvs and colours so that every list has one entry per vertex.
    void Complete();
    /// Adds `other` moved by `matrix`, its colours multiplied by `tint`.
    void Append(const MeshData& other, const Mat4& matrix = Mat4{1}, Color tint = WHITE);
    void Clear();
};

} // namespace Engine
