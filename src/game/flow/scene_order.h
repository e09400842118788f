#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"

#include <vector>

namespace Game {

/// Switches scene objects on in a fixed order: the listed objects stay inactive in the scene and wake here, in
/// list order.
class ExecutionOrderManager final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ExecutionOrderManager>& schema)
    {
        schema.Field("m_executionOrderList", &ExecutionOrderManager::m_executionOrderList);
    }

private:
    void OnCreate() override;

    std::vector<Engine::Ref<Engine::GameObject>> m_executionOrderList;
};

/// Holds the loading screen up until the game scene has started.
class FakeSplashScreen final : public Engine::Component {
public:
    static void Describe(Engine::Schema<FakeSplashScreen>& /*schema*/) {}

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleGameManagerStarted();
    void Unregister();

    bool m_registered = false;
};

} // namespace Game
