#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

/// The one source of real time and the calendar. The simulated clock makes runs repeatable: it moves only when told.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds on a steady scale, from an arbitrary start.
    virtual double GetSeconds() const = 0;
    /// Milliseconds since the Unix epoch.
    virtual std::int64_t GetUnixMilliseconds() const = 0;
    virtual bool IsSimulated() const { return false; }
};

class SystemClock final : public Clock {
public:
    double GetSeconds() const override;
    std::int64_t GetUnixMilliseconds() const override;
};

class SimulatedClock final : public Clock {
public:
    /// Starts at the given calendar time, by default the system's.
    explicit SimulatedClock(std::int64_t startUnixMilliseconds = -1);

    double GetSeconds() const override { return m_seconds; }
    std::int64_t GetUnixMilliseconds() const override;
    bool IsSimulated() const override { return true; }
    /// From the main thread; other threads (an in-process server, say) may read the clock meanwhile.
    void Advance(double seconds) { m_seconds = m_seconds + seconds; }

private:
    std::atomic<double> m_seconds = 0;
    std::int64_t m_startUnixMilliseconds = 0;
};

} // namespace Engine
