/*
 * Plays haptic pulses singly, as a repeating run or as a counted burst, and on UI presses. The
 * pulses go through Trigger, the one place that checks support and the player's setting before
 * reaching the motor. Runs and bursts are tasks that hold a reference to the manager and test it
 * after waiting, so they end when it is gone. A burst with a pulse length starts a short
 * continuous run for each pulse, so the two share the single continuous slot.
 */
#include "services/haptics/haptics_manager.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/analytics_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "engine/input/input.h"
#include "engine/scene/field_readers.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "platform/haptics.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>

namespace ZRHaptics::Haptics {

using ZRCore::Debugging::Debugger;
using ZRCore::Debugging::SharedSystems::Systems;

namespace {

Engine::WaitAwaiter Wait(float seconds, bool realTime)
{
    return realTime ? Engine::WaitRealSeconds(seconds) : Engine::WaitSeconds(seconds);
}

} // namespace

const char* HapticsManager::TypeName(HapticType type)
{
    static const char* NAMES[] = {"SELECTION",    "LIGHT",   "MEDIUM",  "HEAVY",
                                  "NOTIFICATION", "SUCCESS", "WARNING", "FAIL"};
    const int index = static_cast<int>(type);
    // The bound must match the number of names in the table; other values give "UNKNOWN" instead
    // of reading past it.
    return index >= 0 && index < 8 ? NAMES[index] : "UNKNOWN";
}

// Gives the strength of one pulse in a burst by moving evenly from the starting type to 1 or 3.
// Types outside 1 to 3 have no place on that scale and are returned unchanged, as is a single
// pulse, for which count - 1 would divide by zero.
HapticsManager::HapticType HapticsManager::BurstType(HapticType type, HapticIntensityDir direction, int index,
                                                     int count)
{
    const int start = static_cast<int>(type);
    if (direction == HapticIntensityDir::Flat || start < 1 || start > 3 || count <= 1) {
        return type;
    }
    const int end = direction == HapticIntensityDir::Descending ? 1 : 3;
    const float t = std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f);
    // Halves round to the even number in the default rounding mode: rising from 1 over five pulses
    // gives 1, 1.5, 2, 2.5, 3, played as 1, 2, 2, 2, 3.
    return static_cast<HapticType>(
        static_cast<int>(std::nearbyint(static_cast<float>(start) + static_cast<float>(end - start) * t)));
}

// Asks the motor about support once and keeps the answer for Trigger. Haptics count as enabled if
// nothing was saved; without core access the current setting stays.
void HapticsManager::Initialise()
{
    Debugger::Log("Initialise()", Systems::HAPTICS);
    Platform::HapticMotor* motor = Platform::GetServices().haptics;
    m_supported = motor != nullptr && motor->IsSupported();
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        m_hapticsEnabled = core->GetBool(ZRCore::SaveData::BucketHaptic::HAPTIC_ENABLED, true);
    }
    Debugger::Log(std::string("Initialise() m_supported: ") + (m_supported ? "True" : "False"), Systems::HAPTICS);
}

// Does not stop running tasks. They keep their timing while Trigger drops the pulses, so enabling
// haptics again in mid-run lets the rest be felt.
void HapticsManager::SetHapticsEnable(bool enabled)
{
    m_hapticsEnabled = enabled;
    Debugger::Log(std::string("Enabled set: ") + (enabled ? "True" : "False"), Systems::HAPTICS);
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetBool(ZRCore::SaveData::BucketHaptic::HAPTIC_ENABLED, enabled);
    }
    if (ZRCore::AnalyticsAccess* analytics = ZRCore::Umbrella::Analytics()) {
        using ZRAnalytics::Analytics::PlayerInteractionSchema;
        PlayerInteractionSchema event("Haptics", PlayerInteractionSchema::InteractionAction::TOGGLED, enabled ? 1 : 0);
        analytics->AddEvent(&event);
    }
}

void HapticsManager::Trigger(HapticType type)
{
    Debugger::Log(std::string("Trigger() type: ") + TypeName(type), Systems::HAPTICS);
    Platform::HapticMotor* motor = Platform::GetServices().haptics;
    if (motor != nullptr && m_supported && m_hapticsEnabled) {
        motor->Pulse(static_cast<int>(type));
    }
}

// Starts a repeating run, refused if one is already running; the callback of a refused call is not
// kept. With a totalDuration of 0 or less the run goes on until StopContinuousHaptics, and the
// callback is not used.
void HapticsManager::TriggerForDuration(HapticType type, float totalDuration, float burstDuration, float delay,
                                        bool useRealTime, std::function<void()> callback)
{
    if (m_continuous.IsRunning()) {
        Debugger::Error("Haptics already running and cannot start another one");
        return;
    }
    // Raised before the timer starts, so StopAfter carries the number of this run and can tell
    // when it is out of date.
    ++m_continuousRun;
    m_continuous = StartTask(Continuous(Engine::Ref<HapticsManager>(this), type, burstDuration, delay, useRealTime));
    if (totalDuration > 0) {
        StopTask(m_stopTimer);
        m_stopTimer = StartTask(
            StopAfter(Engine::Ref<HapticsManager>(this), totalDuration, m_continuousRun, std::move(callback)));
    }
    Debugger::Log(std::string("TriggerWithDuration() and type: ") + TypeName(type) + " started", Systems::HAPTICS);
}

// Pulses once per HAPTICS_INTERVAL and pauses for delay each time burstDuration is reached. A
// burstDuration of two intervals gives two pulses, then the pause; 0 puts the pause after each
// pulse. The counter adds nominal intervals, not measured time.
Engine::Task HapticsManager::Continuous(Engine::Ref<HapticsManager> self, HapticType type, float burstDuration,
                                        float delay, bool useRealTime)
{
    float counter = 0;
    while (self) {
        self->Trigger(type);
        co_await Wait(HAPTICS_INTERVAL, useRealTime);
        counter += HAPTICS_INTERVAL;
        if (counter >= burstDuration) {
            counter = 0;
            co_await Wait(delay, useRealTime);
        }
    }
}

Engine::Task HapticsManager::StopAfter(Engine::Ref<HapticsManager> self, float seconds, int run,
                                       std::function<void()> callback)
{
    co_await Engine::WaitSeconds(seconds);
    // A timer of an earlier run must not end a later one.
    if (!self || self->m_continuousRun != run) {
        co_return;
    }
    // Stopped before the callback, so that the callback can start a new run without being refused.
    self->StopContinuousHaptics();
    if (callback) {
        callback();
    }
}

void HapticsManager::TriggerBurst(int amount, float length, float timeBetween, HapticType type,
                                  HapticIntensityDir direction, bool useRealTime, std::function<void()> onComplete)
{
    Debugger::Log("TriggerBurst() hapticBurstAmount: " + std::to_string(amount) +
                      ", timeBetweenHapticsBurst: " + std::to_string(timeBetween),
                  Systems::HAPTICS);
    m_burst = StartTask(Burst(Engine::Ref<HapticsManager>(this), amount, length, timeBetween, type, direction,
                              useRealTime, std::move(onComplete)));
}

Engine::Task HapticsManager::Burst(Engine::Ref<HapticsManager> self, int count, float length, float timeBetween,
                                   HapticType type, HapticIntensityDir direction, bool useRealTime,
                                   std::function<void()> onComplete)
{
    // Measured from the start of one pulse to the start of the next: length 0.2 and timeBetween
    // 0.1 give 0.3. Without a length the pulses are momentary and the gap alone counts.
    const float wait = length > 0 ? length + timeBetween : timeBetween;
    for (int i = 0; i < count && self; ++i) {
        const HapticType pulse = BurstType(type, direction, i, count);
        if (length <= 0) {
            self->Trigger(pulse);
        } else {
            // If another continuous run holds the slot, this pulse is refused and the burst goes
            // on to the next.
            self->TriggerForDuration(pulse, length, 0, 0, false, {});
        }
        // Also waits after the last pulse, so three pulses 0.3 s apart start at about 0, 0.3 and
        // 0.6 and onComplete follows at 0.9. A count of 0 or less calls it at once.
        co_await Wait(wait, useRealTime);
    }
    if (self && onComplete) {
        onComplete();
    }
}

// Raises the run number even when idle, so a timer still pending finds a different number and
// leaves without calling its callback. Stopping a run by hand therefore drops that callback.
void HapticsManager::StopContinuousHaptics()
{
    if (m_continuous.IsRunning()) {
        StopTask(m_continuous);
        Debugger::Log("Stopping Continuous Haptics", Systems::HAPTICS);
    }
    // The run is over, and so is its stop timer.
    ++m_continuousRun;
}

// Ends the burst without calling onComplete. A long pulse it has already started is a separate
// task and plays on; StopAllContinousHaptics ends both.
void HapticsManager::StopBurstHaptics()
{
    if (m_burst.IsRunning()) {
        StopTask(m_burst);
        Debugger::Log("Stopping Burst Haptics", Systems::HAPTICS);
    }
}

void HapticsManager::StopAllContinousHaptics()
{
    StopContinuousHaptics();
    StopBurstHaptics();
}

void HapticsManager::OnUpdate()
{
    // Trigger checks the setting too; testing it here spares the selection lookup and log line
    // when haptics are off.
    if (!m_hapticsEnabled || !m_autoTriggerOnUIClicks || !Engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    Engine::GameObject* selected = Engine::EventSystem::GetCurrentSelected();
    // Pulses just for selected objects with a Selectable component, and the tag lets a single
    // control opt out.
    if (selected != nullptr && selected->GetComponent<Engine::Selectable>() != nullptr &&
        !selected->CompareTag("DontTriggerHaptic")) {
        Debugger::Log("UI press on " + selected->GetName(), Systems::HAPTICS);
        Trigger(HapticType::SELECTION);
    }
}

} // namespace ZRHaptics::Haptics
