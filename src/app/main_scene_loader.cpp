/*
 * Requests the configured main scene asynchronously from OnStart, keeping no handle to it.
 */
#include "app/main_scene_loader.h"

#include "engine/scene/field_readers.h"
#include "engine/scene/scene.h"

namespace ZRCore {

void MainSceneLoader::OnStart()
{
    Engine::Scenes::LoadAsync(m_mainSceneName, Engine::LoadMode::Single);
}

} // namespace ZRCore
