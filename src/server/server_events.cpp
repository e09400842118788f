/*
 * Announces a new player through the shared static event, leaving a log entry.
 */
#include "server/server_events.h"

#include "core/logging/debugger.h"

namespace ZRServer::Events {

void ServerEvents::SendNewPlayerEvent(const Requests::Player& player)
{
    // Logged before the raise, so this entry precedes any the handlers write.
    ZRCore::Debugging::Debugger::Log("New player created", ZRCore::Debugging::SharedSystems::Systems::PLAYER);
    NewPlayer.Raise(player);
}

} // namespace ZRServer::Events
