#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace Game {

/// Keeps a virtual camera's view as wide on a narrow screen as on the 9:16 screen the sets are framed for: below that
/// aspect its vertical field of view opens up, so that nobody at the sides of the shot is cut off.
class ViewWidth final : public Engine::Component {
public:
    static constexpr float FRAMED_ASPECT = 9.0f / 16.0f;

    static void Describe(Engine::Schema<ViewWidth>& /*schema*/) {}

    /// The vertical field of view, in degrees, that shows at `aspect` (width over height) what `framed` shows at 9:16.
    static float FieldOfViewFor(float framed, float aspect);

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    float m_framedFieldOfView = 60;
};

} // namespace Game
