/*
 * Small components that react to triggers or to time, and helpers for loading scenes. The two
 * trigger components find or add a trigger on their object at creation and pass its enter event on
 * through their own. KillMePlease starts one delayed destruction from either OnCreate or OnStart.
 */
#include "gameplay/widgets/trigger_relays.h"

#include "engine/files/resources.h"
#include "engine/physics/triggers.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace ZRGameplay {
namespace {

// Adds a trigger when the object has none, so the listeners can rely on getting one.
Engine::Trigger& TriggerOf(Engine::GameObject& object)
{
    Engine::Trigger* trigger = object.GetComponent<Engine::Trigger>();
    return trigger != nullptr ? *trigger : *object.AddComponent<Engine::Trigger>();
}

} // namespace

void ExecuteOnTrigger::OnCreate()
{
    Listen(TriggerOf(GetGameObject()).Entered3D(), &ExecuteOnTrigger::HandleEntered);
}

void ExecuteOnTrigger2D::OnCreate()
{
    Listen(TriggerOf(GetGameObject()).Entered2D(), &ExecuteOnTrigger2D::HandleEntered);
}

void KillMePlease::OnCreate()
{
    // OnCreate and OnStart test the same flag in opposite ways, so exactly one of them starts the
    // task as long as the flag keeps its value between the two.
    if (m_onAwake) {
        StartTask(Kill(m_killTime));
    }
}

void KillMePlease::OnStart()
{
    if (!m_onAwake) {
        StartTask(Kill(m_killTime));
    }
}

Engine::Task KillMePlease::Kill(float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    // Comes last because it destroys the object that owns this component.
    Engine::GameObject::Destroy(&GetGameObject());
}

void SceneHelper::ReloadScene()
{
    Engine::Scenes::LoadAsync(Engine::Scenes::GetActive().GetName());
}

bool SceneHelper::IsSceneValid(const std::string& name)
{
    // The name becomes part of a path, so its form is checked before the lookup. "Menu" is looked
    // for as "Scenes/Menu" with the ending ".json".
    return Engine::Resources::IsValidPath(name) && Engine::Resources::Find("Scenes/" + name, {".json"}).has_value();
}

bool SceneHelper::LoadSceneByName(const std::string& name, bool additive)
{
    if (!IsSceneValid(name)) {
        return false;
    }
    Engine::Scenes::LoadAsync(name, additive ? Engine::LoadMode::Additive : Engine::LoadMode::Single);
    // True means that the load was requested; it runs asynchronously and may not have finished
    // yet.
    return true;
}

bool SceneHelper::UnloadScene(const std::string& name)
{
    if (Engine::Scenes::Find(name) == nullptr) {
        return false;
    }
    return Engine::Scenes::Unload(name);
}

} // namespace ZRGameplay

namespace ZRGameplay {

void KillMePlease::Describe(Engine::Schema<KillMePlease>& schema)
{
    schema.Field("m_onAwake", &KillMePlease::m_onAwake).Field("m_killTime", &KillMePlease::m_killTime);
}

} // namespace ZRGameplay
