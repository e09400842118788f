/*
 * Holds the screen's size and edge insets in one static state, and derives from them the safe
 * rectangle and the flip between bottom-left and top-left coordinates.
 */
#include "engine/input/screen.h"

#include <algorithm>

namespace Engine::Screen {
namespace {

struct State {
    Vec2i size{540, 960};
    Insets insets;
};

State& Current()
{
    static State state;
    return state;
}

} // namespace

Vec2i GetSize()
{
    return Current().size;
}

int GetWidth()
{
    return Current().size.x;
}

int GetHeight()
{
    return Current().size.y;
}

void SetSize(Vec2i pixels)
{
    // Negative sizes become 0, which keeps the upper bounds of the clamps in GetSafeArea from
    // falling below their lower bounds.
    Current().size = glm::max(pixels, Vec2i(0));
}

Rect GetSafeArea()
{
    const State& state = Current();
    const Vec2 size(state.size);
    const Vec2 min(std::clamp(state.insets.left, 0.0f, size.x), std::clamp(state.insets.bottom, 0.0f, size.y));
    // The far corner never passes below the near one, so oversized insets give an empty rectangle,
    // not a negative one. With 540 by 960, left 20 and top 50, the corners are (20, 0) and (540,
    // 910).
    const Vec2 max(std::max(min.x, size.x - state.insets.right), std::max(min.y, size.y - state.insets.top));
    return Rect::FromCorners(min, max);
}

void SetSafeAreaInsets(Insets insets)
{
    Current().insets = insets;
}

Insets GetSafeAreaInsets()
{
    return Current().insets;
}

Rect FlipVertically(const Rect& rect)
{
    // On a screen 960 high, y 100 with height 50 becomes 810, and flipping that gives 100 again.
    return {rect.x, static_cast<float>(GetHeight()) - rect.y - rect.height, rect.width, rect.height};
}

} // namespace Engine::Screen
