#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace ZRCore {

/// Loads the main scene from the boot scene when the splash hand-over does not: while the boot object has no splash,
/// the game still opens as soon as the services have started.
class MainSceneLoader final : public Engine::Component {
public:
    static void Describe(Engine::Schema<MainSceneLoader>& schema)
    {
        schema.Field("m_mainSceneName", &MainSceneLoader::m_mainSceneName);
    }

private:
    void OnStart() override;

    std::string m_mainSceneName = "MainScene";
};

} // namespace ZRCore
