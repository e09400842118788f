#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace ZRCore::UI {

/// Fits its rectangle to the screen's safe area when the screen starts in landscape; a portrait screen leaves it as
/// it is, and later turns of the screen are not followed.
class UIOrientationConstrainer final : public Engine::Component {
private:
    void OnCreate() override;

    Engine::Ref<Engine::RectTransform> m_rectTransform;
    bool m_landscape = false;
};

} // namespace ZRCore::UI
