#pragma once

#include <chrono>
#include <functional>

/// The two clocks the time utilities read. The program points them at the engine's replaceable clock, so that a
/// simulated run sees simulated time; until then they read the machine's clocks.
namespace ZRCore::Utils::Clock {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

struct Source {
    /// The calendar, in UTC.
    std::function<DateTime()> utcNow;
    /// Seconds since the program started, unaffected by the game's time scale.
    std::function<double()> realtimeSinceStartup;
};

void SetSource(Source source);

DateTime UtcNow();
double RealtimeSinceStartup();

} // namespace ZRCore::Utils::Clock
