#pragma once

#include "engine/events/event.h"

namespace ZRGameSettings {

/// Announces that a fresh settings document from the back end has replaced the old one (never a load from the
/// cache). A module that wants every refresh stays subscribed.
struct GameSettingsEvents final {
    static inline Engine::Event<> GameSettingsUpdated;

    static void SendGameSettingsUpdatedEvent() { GameSettingsUpdated.Raise(); }
};

} // namespace ZRGameSettings
