#pragma once

#include <string>

namespace Engine::Gl {

/// Every program the device compiles: one for each material kind, and those the renderer uses itself.
enum class ProgramId { ToonLit, Striped, Textured, Unlit, Sprite, Particle, Brush, Eraser, Shadow, Interface };

struct ShaderSource {
    std::string vertex;
    std::string fragment;
};

ShaderSource SourceOf(ProgramId id);
const char* NameOf(ProgramId id);

} // namespace Engine::Gl
