/*
 * Joins meshes on the processor's side, keeping the vertex lists in step with each other.
 */
#include "engine/render/mesh_data.h"

namespace Engine {

// Also shortens lists that are longer than positions.
void MeshData::Complete()
{
    normals.resize(positions.size(), UP);
    uvs.resize(positions.size(), Vec2{0});
    colors.resize(positions.size(), WHITE);
}

void MeshData::Append(const MeshData& other, const Mat4& matrix, Color tint)
{
    // Taken before any vertex is added: with 24 vertices here, the other mesh's index 0 becomes
    // 24.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // A mirroring matrix turns the winding inside out, so the triangles are flipped back.
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
    // Missing entries get the same defaults as in Complete. This mesh's own lists must already be
    // of equal length, or the new entries land on the wrong vertices.
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(matrix * Vec4(other.positions[i], 1)));
        normals.push_back(Normalized(normalMatrix * (i < other.normals.size() ? other.normals[i] : UP)));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{0});
        colors.push_back((i < other.colors.size() ? other.colors[i] : WHITE) * tint);
    }
    // One or two leftover indices at the end are dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
}

void MeshData::Clear()
{
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

} // namespace Engine
