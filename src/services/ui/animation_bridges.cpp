/*
 * Bridges animation tracks to interface components: the getters and setters look up the canvas
 * group or graphic on their own object at every call, so one added or removed later is noticed.
 */
#include "services/ui/animation_bridges.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace ZRCore::UI {

float CanvasGroupFader::GetAlpha() const
{
    const Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    // Without a group the alpha reads as 1, fully opaque.
    return group != nullptr ? group->GetAlpha() : 1.0f;
}

void CanvasGroupFader::SetAlpha(float alpha)
{
    if (Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>()) {
        group->SetAlpha(alpha);
    }
}

Engine::Color GraphicTint::GetColor() const
{
    const Engine::Graphic* graphic = GetComponent<Engine::Graphic>();
    return graphic != nullptr ? graphic->GetColor() : Engine::Color{};
}

void GraphicTint::SetColor(Engine::Color color)
{
    if (Engine::Graphic* graphic = GetComponent<Engine::Graphic>()) {
        graphic->SetColor(color);
    }
}

} // namespace ZRCore::UI
