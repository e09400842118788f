/*
 * Takes intervals from the steady clock and calendar time from the system clock, or derives both
 * from seconds advanced by hand.
 */
#include "engine/time/clock.h"

#include <chrono>

namespace Engine {

double SystemClock::GetSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::GetUnixMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SimulatedClock::SimulatedClock(std::int64_t startUnixMilliseconds)
    : m_startUnixMilliseconds(startUnixMilliseconds >= 0 ? startUnixMilliseconds : SystemClock{}.GetUnixMilliseconds())
{
}

std::int64_t SimulatedClock::GetUnixMilliseconds() const
{
    // Advancing 1.5 seconds adds 1500; the cast drops any fraction of a millisecond.
    return m_startUnixMilliseconds + static_cast<std::int64_t>(m_seconds * 1000);
}

} // namespace Engine
