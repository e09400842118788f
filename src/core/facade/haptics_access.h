#pragma once

#include "engine/scene/object.h"

#include <functional>

namespace ZRHaptics::Haptics {

class HapticsManager;

enum class HapticType {
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7
};
/// How the strength moves over a burst.
enum class HapticIntensityDir { Flat = 0, Ascending = 1, Descending = -1 };

} // namespace ZRHaptics::Haptics

namespace ZRCore {

/// The facade's haptics section: single pulses, bursts and buzzing for a time, and the player's switch. Made in the
/// second start-up phase with the haptics component; once that has gone each operation does nothing or answers
/// false.
class HapticsAccess final {
public:
    using HapticType = ZRHaptics::Haptics::HapticType;
    using Direction = ZRHaptics::Haptics::HapticIntensityDir;
    using Callback = std::function<void()>;

    explicit HapticsAccess(ZRHaptics::Haptics::HapticsManager* hapticsManager);

    void Trigger(HapticType type);
    /// Seconds, in game time unless `realTime`.
    void TriggerForDuration(HapticType type, float totalDuration, float burstDuration, float delay, bool realTime,
                            Callback finished);
    void TriggerBurst(int count, float timeBetween, HapticType type, bool realTime, Callback finished);
    void TriggerBurst(int count, float timeBetween, HapticType type, Direction direction, bool realTime,
                      Callback finished);
    void TriggerBurst(int count, float pulseLength, float timeBetween, HapticType type, Direction direction,
                      bool realTime, Callback finished);
    void StopContinousHaptics();
    void StopBurstHaptics();
    void StopAllHaptics();
    bool GetSupported();
    bool GetEnabled();
    void SetEnabled(bool enabled);
    void SetAutoTriggerOnUIClick(bool on);

private:
    Engine::Ref<ZRHaptics::Haptics::HapticsManager> m_hapticsManager;
};

} // namespace ZRCore
