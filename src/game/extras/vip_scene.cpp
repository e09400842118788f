#include "game/extras/vip_scene.h"

#include "game/characters/configurable_character.h"
#include "game/levels/game_buckets.h"

#include "core/facade/ostrel.h"

#include "engine/graphics/camera_component.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/render_target.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

#include <cmath>

namespace Game {

// ---------------------------------------------------------------------------------------------------------------------
// VIPPopUpScene

void VIPPopUpScene::Describe(Engine::Schema<VIPPopUpScene>& schema)
{
    schema.Field("m_scene", &VIPPopUpScene::m_scene).Field("m_picture", &VIPPopUpScene::m_picture);
}

void VIPPopUpScene::OnCreate()
{
    if (m_scene) {
        StartTask(SpawnScene());
    }
}

Engine::Task VIPPopUpScene::SpawnScene()
{
    // In the frame after the pop-up's own: making and first drawing the pop-up and its pose scene in one frame
    // stalled it. The picture shows the camera's view only from the scene's first drawn frame anyway.
    co_await Engine::NextFrame();
    Engine::GameObject* scene = m_scene->Instantiate();
    scene->GetTransform().SetPosition(SPAWN_POS);
    scene->GetTransform().SetLocalEuler({0, ROTATION, 0});
    m_spawnedScene = scene;
}

void VIPPopUpScene::OnUpdate()
{
    // The camera's texture is made on the drawing side, so the picture takes it once there is one to draw with.
    if (!m_picture || m_picture->GetTexture() || !m_spawnedScene || Engine::Graphics::GetRenderer() == nullptr) {
        return;
    }
    auto* camera = m_spawnedScene->GetComponentInChildren<Engine::CameraComponent>();
    if (Engine::RenderTarget* target = camera != nullptr ? camera->GetTarget() : nullptr) {
        m_picture->SetTexture(target->ColorTexture());
    }
}

void VIPPopUpScene::OnDestroy()
{
    if (m_spawnedScene) {
        Engine::GameObject::Destroy(m_spawnedScene.Get());
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// VIPScene

void VIPScene::Describe(Engine::Schema<VIPScene>& schema)
{
    schema.Field("m_male", &VIPScene::m_male)
        .Field("m_female", &VIPScene::m_female)
        .Field("m_spawn", &VIPScene::m_spawn);
}

void VIPScene::OnStart()
{
    const bool female = ZRCore::Ostrel::GetBool(BucketGameplay::OFFICER_GENDER, false);
    const auto& pose = female ? m_female : m_male;
    if (!pose) {
        return;
    }
    Engine::GameObject* officer = pose->Instantiate(m_spawn ? m_spawn.Get() : &GetGameObject());
    officer->GetTransform().SetLocalPosition({0, 0, 0});
}

// ---------------------------------------------------------------------------------------------------------------------
// VIPSceneUnlock

void VIPSceneUnlock::Describe(Engine::Schema<VIPSceneUnlock>& schema)
{
    schema.Field("m_bodyParts", &VIPSceneUnlock::m_bodyParts);
}

void VIPSceneUnlock::OnCreate()
{
    if (m_bodyParts) {
        for (const auto& part : m_bodyParts->GetChildren()) {
            part->SetActive(false);
        }
    }
    auto* rig = GetGameObject().GetComponentInChildren<ConfigurableCharacter>(true);
    if (rig == nullptr) {
        return;
    }
    // The subscriber outfit: of each set of outfit pieces, only the one named for it.
    for (const char* pieces : {"Spine/Chest/OutfitTops", "Spine/Hips/OutfitBottoms", "Spine/Chest/Head/OutfitHats"}) {
        if (Engine::GameObject* parent = rig->GetGameObject().Find(pieces)) {
            for (const auto& piece : parent->GetChildren()) {
                piece->SetActive(piece->GetName() == COSMETIC);
            }
        }
    }
}

void VIPSceneUnlock::OnStart()
{
    // The animator is awake by now, so the pose takes.
    if (auto* rig = GetGameObject().GetComponentInChildren<ConfigurableCharacter>()) {
        rig->PlayAnimation(ANIM_POSE);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// VIPSceneCamera

void VIPSceneCamera::Describe(Engine::Schema<VIPSceneCamera>& schema)
{
    schema.Field("m_aspectRatio", &VIPSceneCamera::m_aspectRatio);
}

void VIPSceneCamera::OnCreate()
{
    auto* camera = GetComponent<Engine::CameraComponent>();
    if (camera == nullptr || m_aspectRatio <= 0) {
        return;
    }
    const Engine::Vec2i size = camera->GetTargetSize();
    if (size.y > 0) {
        camera->SetTargetSize({static_cast<int>(std::lround(static_cast<float>(size.y) * m_aspectRatio)), size.y});
    }
}

} // namespace Game
