#pragma once

#include <cstddef>
#include <string>

namespace Engine::Gl {

/// Every program the device compiles: one for each material kind, and those the renderer uses itself.
enum class ProgramId { ToonLit, Striped, Textured, Unlit, Sprite, Particle, Brush, Eraser, Shadow, Interface };

struct ShaderSource {
    std::string vertex;
    std::string fragment;
};

/// Textures one interface draw can sample: slot 0 is plain white and the others hold pictures.
constexpr std::size_t INTERFACE_TEXTURES = 8;

ShaderSource SourceOf(ProgramId id);
/// The interface program for draws that use the first `textures` slots, plain white included.
ShaderSource InterfaceSourceOf(std::size_t textures);
const char* NameOf(ProgramId id);

} // namespace Engine::Gl
