#pragma once

#include "engine/events/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"

#include <functional>
#include <vector>

namespace Engine {

struct TypeInfo;

/// The base of every behaviour. The hooks run in the order the frame gives them (see World); all of them run on the
/// main thread. Tasks and subscriptions made through the component end with it.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const { return m_gameObject->GetTransform(); }
    /// The registered type, or null for a type that is only made from code.
    const TypeInfo* GetTypeInfo() const { return m_type; }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;

    /// Runs the task's first step now. The task stops when stopped by handle, when this component is destroyed, or when
    /// its object leaves the active hierarchy.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

    /// Subscribes `method` of this component until it is destroyed.
    template <class Self, class... Arguments>
    void Listen(Event<Arguments...>& event, void (Self::*method)(Arguments...))
    {
        Self* self = static_cast<Self*>(this);
        event.Subscribe(self, method);
        m_unsubscribers.push_back([&event, self, method] { event.Unsubscribe(self, method); });
    }

    template <class T>
    T* GetComponent() const
    {
        return m_gameObject->GetComponent<T>();
    }

protected:
    Component() = default;

    /// Once, when the object is first active (or at creation when it already is), before OnEnable.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Once, when the component or its object goes; OnDisable has run first if it was enabled.
    virtual void OnDestroy() {}
    /// The window or the device gained or lost focus; only changes arrive.
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class GameObject;
    friend class World;

    void RunCreate();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    void RunHook(const char* name, void (Component::*hook)());
    void DeliverFocus(bool focused);

    GameObject* m_gameObject = nullptr;
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_live = false;
    bool m_destroying = false;
    bool m_destroyed = false;
    bool m_listed = false;
    std::vector<TaskHandle> m_tasks;
    std::vector<std::function<void()>> m_unsubscribers;
};

} // namespace Engine
