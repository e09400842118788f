/*
 * Drives a component through its life: create, then enable and disable by turns, then destroy. The
 * Run methods test the state flags, and those for create, enable and disable set theirs before
 * calling the hook, so that a nested call does not run it again. Tasks and subscriptions are
 * listed as they are made, and RunDestroy ends them all.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"

#include <fmt/format.h>

#include <exception>

namespace Engine {
namespace {

/// An exception that escapes a hook is logged and goes no further.
template <class Hook>
void Guarded(Component& component, const char* hook, Hook&& run)
{
    try {
        run();
    } catch (const std::exception& error) {
        Log::Error(fmt::format("{} of {} threw: {}", hook, component.GetGameObject().GetPath(), error.what()));
    }
}

} // namespace

Component::~Component()
{
    EndLife();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (!m_gameObject->IsActiveInHierarchy() || m_destroyed) {
        return;
    }
    if (enabled) {
        // An earlier component's hook may enable this one before the activation walk has reached
        // it.
        if (!m_created) {
            RunCreate();
        }
        RunEnable();
    } else {
        RunDisable();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return m_live && !m_destroying && !m_destroyed;
}

TaskHandle Component::StartTask(Task task)
{
    if (!m_gameObject->IsActiveInHierarchy() || m_destroyed) {
        Log::Warning(fmt::format("A task cannot start on the inactive object {}", m_gameObject->GetPath()));
        return {};
    }
    // Finished tasks are dropped here, so that the list does not grow with every task started.
    std::erase_if(m_tasks, [](const TaskHandle& handle) { return !handle.IsRunning(); });
    TaskHandle handle = TaskScheduler::Start(std::move(task));
    if (handle.IsRunning()) {
        m_tasks.push_back(handle);
    }
    return handle;
}

void Component::StopTask(TaskHandle& handle)
{
    handle.Stop();
}

void Component::StopAllTasks()
{
    // Moved out first, so that code run by Stop can change m_tasks without upsetting this loop.
    std::vector<TaskHandle> tasks = std::move(m_tasks);
    m_tasks.clear();
    for (TaskHandle& handle : tasks) {
        handle.Stop();
    }
}

void Component::RunCreate()
{
    if (m_created) {
        return;
    }
    m_created = true;
    Guarded(*this, "OnCreate", [this] { OnCreate(); });
}

void Component::RunEnable()
{
    if (m_live || m_destroyed || !m_enabled) {
        return;
    }
    m_live = true;
    World::BecameLive(*this);
    Guarded(*this, "OnEnable", [this] { OnEnable(); });
}

// Leaves the component's tasks running; they stop when the object is deactivated or the component
// destroyed.
void Component::RunDisable()
{
    if (!m_live) {
        return;
    }
    m_live = false;
    Guarded(*this, "OnDisable", [this] { OnDisable(); });
}

void Component::RunDestroy()
{
    if (m_destroyed) {
        return;
    }
    RunDisable();
    m_destroying = true;
    m_destroyed = true;
    StopAllTasks();
    // OnDestroy is kept for components whose OnCreate has been called.
    if (m_created) {
        Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
    }
    StopAllTasks();
    // Comes after OnDestroy, so that subscriptions made there go too. Listen captured the event by
    // reference, so the event must still exist here.
    for (auto& unsubscribe : m_unsubscribers) {
        unsubscribe();
    }
    m_unsubscribers.clear();
    EndLife();
}

} // namespace Engine

namespace Engine {

void Component::RunHook(const char* name, void (Component::*hook)())
{
    Guarded(*this, name, [this, hook] { (this->*hook)(); });
}

} // namespace Engine

namespace Engine {

void Component::DeliverFocus(bool focused)
{
    Guarded(*this, "OnFocus", [this, focused] { OnFocus(focused); });
}

} // namespace Engine
