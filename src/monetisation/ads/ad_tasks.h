#pragma once

#include "engine/tasks/task.h"

#include <functional>

namespace ZRAds::Ads {

/// Runs `work` after `seconds` of real time on the core's persistent task runner, so that the wait ignores the time
/// scale and survives scene loads. Work that touches an object guards itself, for the object may be gone by then.
Engine::TaskHandle AfterRealSeconds(double seconds, std::function<void()> work);
/// Runs `work` once `ready` holds, checked every frame, on the same runner.
Engine::TaskHandle WhenReady(std::function<bool()> ready, std::function<void()> work);

} // namespace ZRAds::Ads
