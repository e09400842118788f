#pragma once

#include "engine/math/vector.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/lights.h"
#include "engine/render/material.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
class Texture;
struct RenderStats;
} // namespace Engine

/// What the GL classes share: compiled programs, render state and the draw counters of the current context.
namespace Engine::Gl {

struct Uniform {
    std::string name;
    int location = -1;
    unsigned type = 0;
    int count = 1;
};

/// A linked program and the places of its uniforms; properties are the uniforms whose names start with "_".
struct Program {
    std::uint32_t id = 0;
    std::vector<Uniform> properties;
    int model = -1;
    int viewProj = -1;
    int view = -1;
    int proj = -1;
    int normalMatrix = -1;
    int keyDir = -1;
    int keyColor = -1;
    int fillDir = -1;
    int fillColor = -1;
    int ambient = -1;
    int cameraPos = -1;
    int canvasSize = -1;
    int textures = -1;
};

/// What every draw of one camera shares.
struct ViewUniforms {
    Mat4 view{1};
    Mat4 projection{1};
    Vec3 cameraPosition{0};
    Lights lights;
};

/// Compiled on first use; throws std::runtime_error with the driver's log when a shader does not build.
const Program& GetProgram(ProgramId id);
/// The interface program that samples the first `textures` slots of a draw, from 1 to INTERFACE_TEXTURES.
const Program& GetInterfaceProgram(std::size_t textures);
ProgramId ProgramOf(MaterialKind kind);

void Use(const Program& program, const ViewUniforms& view, const Mat4& model);
/// Sets each property uniform from `block`, then `material`, then the kind's default; `source`, when given, is
/// "_MainTex" unless one of them sets it.
void ApplyProperties(const Program& program, const Material& material, const PropertyBlock* block,
                     const Texture* source = nullptr);
/// Also writes every colour channel and turns the stencil test off.
void ApplyState(BlendMode blend, CullMode cull, bool depthTest, bool depthWrite,
                DepthCompare compare = DepthCompare::LessEqual);
/// Everything above, then the material's colour mask and stencil test.
void ApplyState(const Material& material);

/// Draws a whole mesh with what is bound, and counts it.
void DrawMesh(const Mesh& mesh);
void CountDraw(std::size_t triangles);
RenderStats& Counters();

/// The quad that covers clip space, for blits.
const Mesh& ScreenQuad();
/// Lets go of the programs and the screen quad, while the context that made them is current.
void ReleaseShared();

/// Makes a vertex array with its vertex and index buffers and lets `describe` lay the vertices out while all three
/// are bound; the array is left unbound.
void MakeVertexArray(std::uint32_t& array, std::uint32_t& vertices, std::uint32_t& indices, void (*describe)());
/// Lets go of what MakeVertexArray made.
void DeleteVertexArray(std::uint32_t array, std::uint32_t vertices, std::uint32_t indices);

/// Throws std::runtime_error naming `what` when the device has reported a fault since the last check.
void CheckErrors(const char* what);

} // namespace Engine::Gl
