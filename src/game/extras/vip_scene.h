#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/tasks/task.h"

#include <memory>
#include <string_view>

namespace Engine {
class RawImage;
}

namespace Game {

/// On the subscription pop-up: builds the small pose scene far from the office while the pop-up lives, and shows
/// what its camera sees in the pop-up's picture.
class VIPPopUpScene final : public Engine::Component {
public:
    static constexpr Engine::Vec3 SPAWN_POS{100, 100, 100};
    static constexpr float ROTATION = -90; // degrees about the vertical, away from the office

    static void Describe(Engine::Schema<VIPPopUpScene>& schema);

    Engine::GameObject* GetSpawnedScene() const { return m_spawnedScene.Get(); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    Engine::Task SpawnScene();

    std::shared_ptr<const Engine::Template> m_scene;
    Engine::Ref<Engine::RawImage> m_picture;
    Engine::Ref<Engine::GameObject> m_spawnedScene;
};

/// The pose scene itself: the officer of the saved gender, posing on its spot.
class VIPScene final : public Engine::Component {
public:
    static void Describe(Engine::Schema<VIPScene>& schema);

private:
    void OnStart() override;

    std::shared_ptr<const Engine::Template> m_male;
    std::shared_ptr<const Engine::Template> m_female;
    Engine::Ref<Engine::GameObject> m_spawn;
};

/// A posing officer in the subscriber outfit.
class VIPSceneUnlock final : public Engine::Component {
public:
    static constexpr std::string_view ANIM_POSE = "Character_VIP_Pose";
    static constexpr std::string_view COSMETIC = "vip";

    static void Describe(Engine::Schema<VIPSceneUnlock>& schema);

private:
    void OnCreate() override;
    void OnStart() override;

    Engine::Ref<Engine::GameObject> m_bodyParts;
};

/// The pose scene's camera, drawing a picture of the pop-up's shape: `m_aspectRatio` wide for one high.
class VIPSceneCamera final : public Engine::Component {
public:
    static void Describe(Engine::Schema<VIPSceneCamera>& schema);

private:
    void OnCreate() override;

    float m_aspectRatio = 1.5f;
};

} // namespace Game
