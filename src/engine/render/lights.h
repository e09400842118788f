#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

/// The light of a frame: a warm key from above, a cool fill from the other side, and the ambient that keeps
/// shadowed sides from going black. Directions are those the light travels in.
struct Lights {
    Vec3 keyDirection = Normalized(Vec3{0.4f, -0.6f, 0.7f});
    Color key{0.8f, 0.73f, 0.62f, 1};
    Vec3 fillDirection = Normalized(Vec3{-0.6f, -0.25f, 0.35f});
    Color fill{0.3f, 0.36f, 0.5f, 1};
    Color ambient{0.36f, 0.35f, 0.42f, 1};
};

} // namespace Engine
