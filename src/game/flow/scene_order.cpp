/*
 * Switches on a list of scene objects in order, and keeps a splash component registered with the
 * game core from its creation until the game manager has started or the component is destroyed.
 */
#include "game/flow/scene_order.h"

#include "game/flow/gameplay_events.h"

#include "core/facade/umbrella.h"
#include "services/gamecore/bank.h"

#include "engine/scene/game_object.h"

namespace Game {

namespace {

constexpr const char* TYPE_NAME = "FakeSplashScreen";

} // namespace

void ExecutionOrderManager::OnCreate()
{
    for (const auto& object : m_executionOrderList) {
        if (object) {
            object->SetActive(true);
        }
    }
}

void FakeSplashScreen::OnCreate()
{
    Listen(GameplayEvents::GameManagerStarted, &FakeSplashScreen::HandleGameManagerStarted);
    if (ZRGameCore::GameCoreAccess* section = ZRCore::Umbrella::GameCore()) {
        section->RegisterObject(this, TYPE_NAME);
        m_registered = true;
    }
}

void FakeSplashScreen::HandleGameManagerStarted()
{
    Unregister();
    Engine::GameObject::Destroy(&GetGameObject());
}

void FakeSplashScreen::OnDestroy()
{
    Unregister();
}

void FakeSplashScreen::Unregister()
{
    if (!m_registered) {
        return;
    }
    // The start signal and OnDestroy both lead here; clearing the flag first makes the second call
    // return early, so the game core is told once.
    m_registered = false;
    if (ZRGameCore::GameCoreAccess* section = ZRCore::Umbrella::GameCore()) {
        section->UnregisterObject(this, TYPE_NAME);
    }
}

} // namespace Game
