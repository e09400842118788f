#pragma once

#include <functional>
#include <memory>

namespace ZRAds::Ads {

/// A pending wait of the ad layer: it can be stopped, and says whether it still runs.
class AdWait {
public:
    /// Defined with the waits.
    struct State;

    AdWait() = default;

    bool IsRunning() const;
    void Stop();
    /// Forgets the wait without stopping it.
    void Reset() { m_state.reset(); }

private:
    friend AdWait AfterRealSeconds(double, std::function<void()>);
    friend AdWait WhenReady(std::function<bool()>, std::function<void()>);

    explicit AdWait(const std::shared_ptr<State>& state) : m_state(state) {}

    std::weak_ptr<State> m_state;
};

/// Runs `work` after `seconds` of real time, checked once a frame, so that the wait ignores the time scale and
/// survives scene loads. Work that touches an object guards itself, for the object may be gone by then.
AdWait AfterRealSeconds(double seconds, std::function<void()> work);
/// Runs `work` once `ready` holds, checked once a frame.
AdWait WhenReady(std::function<bool()> ready, std::function<void()> work);

} // namespace ZRAds::Ads
