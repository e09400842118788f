#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

#include <string>

namespace Engine {
class Collider;
class Collider2D;
} // namespace Engine

namespace ZRGameplay {

/// Raises its event with the other collider when one enters the 3D trigger on its object.
class ExecuteOnTrigger final : public Engine::Component {
public:
    Engine::Event<Engine::Collider*> m_events;

private:
    void OnCreate() override;
    void HandleEntered(Engine::Collider* other) { m_events.Raise(other); }
};

/// Raises its event with the other collider when one enters the 2D trigger on its object.
class ExecuteOnTrigger2D final : public Engine::Component {
public:
    Engine::Event<Engine::Collider2D*> m_events;

private:
    void OnCreate() override;
    void HandleEntered(Engine::Collider2D* other) { m_events.Raise(other); }
};

/// Destroys its object some seconds after it is made, or after its first frame starts.
class KillMePlease final : public Engine::Component {
public:
    static void Describe(Engine::Schema<KillMePlease>& schema);
    void Configure(float killTime, bool onAwake = true)
    {
        m_killTime = killTime;
        m_onAwake = onAwake;
    }

private:
    void OnCreate() override;
    void OnStart() override;
    Engine::Task Kill(float seconds);

    bool m_onAwake = true;
    float m_killTime = 0;
    bool m_started = false;
};

/// A marker for the authoring tool; no behaviour.
class MatchBoxCollider final : public Engine::Component {};

/// Loading scenes by name.
struct SceneHelper final {
    static void ReloadScene();
    /// False when no scene of that name can be loaded.
    static bool LoadSceneByName(const std::string& name, bool additive);
    static bool IsSceneValid(const std::string& name);
    /// False when no loaded scene has that name.
    static bool UnloadScene(const std::string& name);
};

} // namespace ZRGameplay
