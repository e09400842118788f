#pragma once

#include "engine/animation/animation_targets.h"
#include "engine/scene/component.h"

namespace ZRCore::UI {

/// Lets animation clips fade an interface branch: a clip's alpha track drives the object's canvas group.
class CanvasGroupFader final : public Engine::Component, public Engine::AlphaTarget {
public:
    static void Describe(Engine::Schema<CanvasGroupFader>&) {}
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;
};

/// Lets animation clips tint an interface picture or text: a clip's colour track drives the object's graphic.
class GraphicTint final : public Engine::Component, public Engine::ColorTarget {
public:
    static void Describe(Engine::Schema<GraphicTint>&) {}
    Engine::Color GetColor() const override;
    void SetColor(Engine::Color color) override;
};

} // namespace ZRCore::UI
