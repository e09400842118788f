#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <vector>

namespace Game {

/// The forced tutorial's view of the suspect choice: shows its objects when the choice brings the tutorial camera in,
/// and hides them again once someone has been arrested. Outside the forced tutorial it leaves them as they are.
class FTUECamController final : public Engine::Component {
public:
    static void Describe(Engine::Schema<FTUECamController>& schema);

private:
    void OnCreate() override;
    void HandleEnableFTUECamera();
    void HandlePersonArrested();
    void SetShown(bool shown);

    std::vector<Engine::Ref<Engine::GameObject>> m_enableDuringFTUE;
};

} // namespace Game
