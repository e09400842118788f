#pragma once

#include "engine/math/color.h"
#include "engine/render/lights.h"
#include "engine/scene/component.h"

namespace Engine {

/// One of the frame's lights, pointing along its object's forward axis: the warm key or the cool fill. The ambient
/// rides on the key.
class LightComponent : public Component {
public:
    enum class Role { Key, Fill };

    static void Describe(Schema<LightComponent>& schema);
    ~LightComponent() override;

    /// The frame's lights: the defaults, changed by every live light.
    static Lights Gather();

private:
    void OnEnable() override;
    void OnDisable() override;

    Role m_role = Role::Key;
    Color m_color = WHITE;
    float m_intensity = 1;
    Color m_ambient{0.36f, 0.36f, 0.42f, 1};
};

} // namespace Engine
