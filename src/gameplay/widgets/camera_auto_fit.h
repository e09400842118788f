#pragma once

#include "engine/scene/component.h"

namespace ZRGameplay {

/// Letterboxes its camera to the designed screen shape: bars above and below on a narrower screen, left and right on
/// a wider one.
class CameraAutoFit final : public Engine::Component {
private:
    void OnStart() override;
};

} // namespace ZRGameplay
