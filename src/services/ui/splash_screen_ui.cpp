/*
 * Drives the splash logo's opacity from a curve and closes the pop-up when the length has run out.
 * InitSplash stores the length and OnEnable uses it up, so the fade starts at whichever comes
 * second, the request or the activation.
 */
#include "services/ui/splash_screen_ui.h"

#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

#include <algorithm>

namespace ZRCore::UI {

void SplashScreenUI::Describe(Engine::Schema<SplashScreenUI>& schema)
{
    schema.Field("m_logo", &SplashScreenUI::m_logo).Field("m_curve", &SplashScreenUI::m_curve);
}

void SplashScreenUI::InitSplash(float length)
{
    m_pendingLength = length;
    if (GetGameObject().IsActiveInHierarchy()) {
        OnEnable();
    }
}

void SplashScreenUI::OnEnable()
{
    if (m_pendingLength) {
        const float length = *m_pendingLength;
        // Emptied before the task starts, so that a later enable does not start a second fade.
        m_pendingLength.reset();
        StartTask(LerpLogoColour(length));
    }
}

void SplashScreenUI::DestroySplash()
{
    Engine::GameObject::Destroy(&GetGameObject());
}

Engine::Task SplashScreenUI::LerpLogoColour(float length)
{
    float elapsed = 0;
    const Engine::Color colour = m_logo ? m_logo->GetColor() : Engine::WHITE;
    while (true) {
        if (elapsed > length) {
            Close(false);
            co_return;
        }
        if (m_logo) {
            // A length of 0 would divide by zero; it shows the curve's end until some time has
            // passed.
            const float share = length > 0 ? elapsed / length : 1.0f;
            m_logo->SetColor(colour.WithAlpha(std::clamp(m_curve.Evaluate(share), 0.0f, 1.0f)));
        }
        elapsed += Engine::Time::GetDeltaTime();
        co_await Engine::NextFrame();
    }
}

} // namespace ZRCore::UI
