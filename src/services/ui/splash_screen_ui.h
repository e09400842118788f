#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "engine/ui/graphic.h"
#include "services/ui/pop_up_base.h"

#include <optional>

namespace ZRCore::UI {

/// The splash: the game's logo over a plain backdrop, its opacity following a curve over the splash's length. When
/// the length has passed it closes quietly, and its closed callback tells the splash component.
class SplashScreenUI final : public PopUpBase {
public:
    static void Describe(Engine::Schema<SplashScreenUI>& schema);

    /// Starts the logo fade over `length` seconds of game time; when the pop-up is not yet live (the shared canvas is
    /// still waking), as soon as it is.
    void InitSplash(float length);
    /// Removes the pop-up at once, without its close.
    void DestroySplash();
    /// The splash always runs its full length.
    bool AllowHardBackButtonPress() override { return false; }

    /// One step a frame: the logo's opacity is the curve at the share of `length` gone by, kept within 0..1.
    Engine::Task LerpLogoColour(float length);

private:
    void OnEnable() override;

    Engine::Ref<Engine::Graphic> m_logo;
    Engine::Curve m_curve;
    std::optional<float> m_pendingLength;
};

} // namespace ZRCore::UI
