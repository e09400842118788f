#pragma once

#include "core/singletons/mono_singleton.h"
#include "engine/tasks/task.h"

namespace ZRCore::Utils {

/// The persistent host on which plain objects run their timed per-frame tasks; tasks on it survive scene loads and
/// end when they finish, are stopped, or the host goes.
class CoroutineHelper final : public MonoSingleton<CoroutineHelper> {
public:
    Engine::TaskHandle Run(Engine::Task task) { return StartTask(std::move(task)); }
    void Stop(Engine::TaskHandle& handle) { StopTask(handle); }

private:
    void Init() override {}
};

} // namespace ZRCore::Utils
