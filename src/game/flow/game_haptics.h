#pragma once

#include "core/facade/haptics_access.h"
#include "core/facade/ostrel.h"

namespace Game {

/// The game's touch feedback: light for taps, medium for choosing and arresting, heavy for a right verdict, a burst
/// for a won case. Each does nothing while the player has haptics off.
namespace GameHaptics {

using Type = ZRHaptics::Haptics::HapticType;

inline void Pulse(Type type)
{
    ZRCore::Ostrel::TriggerHaptics(type);
}

inline void Tap()
{
    Pulse(Type::LIGHT);
}

inline void Choose()
{
    Pulse(Type::MEDIUM);
}

/// Fifteen medium pulses a tenth of a second apart, in game time.
inline void Celebrate()
{
    ZRCore::Ostrel::TriggerHapticsBurst(15, 0.1f, Type::MEDIUM, false);
}

} // namespace GameHaptics
} // namespace Game
