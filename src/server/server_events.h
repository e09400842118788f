#pragma once

#include "core/json/value.h"
#include "engine/events/event.h"

namespace ZRServer {

namespace Requests {
class Player;
}

namespace Events {

/// The back-end client's announcements: a new player (on which first back-end requests hang), a fetched or updated
/// player, and the extra data of every answer.
struct ServerEvents final {
    static inline Engine::Event<const Requests::Player&> NewPlayer;
    static inline Engine::Event<const Requests::Player&> GotPlayer;
    static inline Engine::Event<const ZRCore::Json::Table&> ExtraData;

    /// Logs "New player created".
    static void SendNewPlayerEvent(const Requests::Player& player);
    static void SendGotPlayerEvent(const Requests::Player& player) { GotPlayer.Raise(player); }
    static void SendExtraDataEvent(const ZRCore::Json::Table& extraData) { ExtraData.Raise(extraData); }
};

} // namespace Events
} // namespace ZRServer
