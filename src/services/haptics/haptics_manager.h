#pragma once

#include "core/facade/haptics_access.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

#include <functional>

namespace ZRHaptics::Haptics {

/// Short vibrations: single pulses of a type, bursts that may rise or fall in strength, and buzzing for a time. The
/// player's switch is saved; while it is on, a press on any control gives a selection pulse by itself.
class HapticsManager final : public Engine::Component {
public:
    using HapticType = Haptics::HapticType;
    using HapticIntensityDir = Haptics::HapticIntensityDir;
    static constexpr float HAPTICS_INTERVAL = 0.06f;

    static void Describe(Engine::Schema<HapticsManager>&) {}
    static const char* TypeName(HapticType type);
    /// The type of each pulse of a burst of `count` from `type` in `direction`.
    static HapticType BurstType(HapticType type, HapticIntensityDir direction, int index, int count);

    void Initialise();
    bool GetEnabled() const { return m_hapticsEnabled; }
    bool GetSupported() const { return m_supported; }
    bool GetAutoTriggerOnUIClicks() const { return m_autoTriggerOnUIClicks; }
    void SetAutoTriggerOnUIClicks(bool on) { m_autoTriggerOnUIClicks = on; }
    void SetHapticsEnable(bool enabled);
    void Trigger(HapticType type);
    void TriggerForDuration(HapticType type, float totalDuration, float burstDuration, float delay, bool useRealTime,
                            std::function<void()> callback);
    void TriggerBurst(int amount, float length, float timeBetween, HapticType type, HapticIntensityDir direction,
                      bool useRealTime, std::function<void()> onComplete);
    void StopContinuousHaptics();
    void StopBurstHaptics();
    void StopAllContinousHaptics();
    bool IsContinuousRunning() const { return m_continuous.IsRunning(); }

private:
    void OnUpdate() override;
    static Engine::Task Continuous(Engine::Ref<HapticsManager> self, HapticType type, float burstDuration, float delay,
                                   bool useRealTime);
    static Engine::Task StopAfter(Engine::Ref<HapticsManager> self, float seconds, int run,
                                  std::function<void()> callback);
    static Engine::Task Burst(Engine::Ref<HapticsManager> self, int count, float length, float timeBetween,
                              HapticType type, HapticIntensityDir direction, bool useRealTime,
                              std::function<void()> onComplete);

    bool m_hapticsEnabled = true;
    bool m_supported = false;
    bool m_autoTriggerOnUIClicks = true;
    Engine::TaskHandle m_continuous;
    Engine::TaskHandle m_stopTimer;
    Engine::TaskHandle m_burst;
    /// Counts continuous runs, so that a stop timer only ends its own run.
    int m_continuousRun = 0;
};

} // namespace ZRHaptics::Haptics
