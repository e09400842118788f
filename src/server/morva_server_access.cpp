/*
 * Owns the one MorvaServerAccess that the core facade hands out, and forwards its calls to the
 * back-end client, the A/B system and the player handler. The object exists between
 * InitialiseServerUmbrella and CloseServerUmbrella or the world reset. It keeps references to a
 * server and an A/B system it does not own, so both must stay alive until it is closed.
 */
#include "core/facade/morva_server_access.h"

#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/scene/world.h"
#include "server/client_ab.h"
#include "server/player_handler.h"
#include "server/server.h"

namespace ZRCore {

namespace {
std::unique_ptr<MorvaServerAccess> s_morvaServerAccess;
// Gives the engine's world reset a function that drops the object, so its references do not carry
// over into the next world.
const Engine::WorldReset s_reset([] { s_morvaServerAccess.reset(); });
} // namespace

// Null before the section is opened and after it is closed. The facade keeps ownership, so callers
// should not hold the pointer across a close.
MorvaServerAccess* Umbrella::MorvaServer()
{
    return s_morvaServerAccess.get();
}

// The first call wins: while a section is open, a further call is ignored, even one that brings
// another server.
void Umbrella::InitialiseServerUmbrella(ZRServer::Server::Server& server,
                                        ZRServer::ClientAB::ClientABTestSystem& clientAB,
                                        ZRServer::Player::PlayerHandler* playerHandler)
{
    if (!s_morvaServerAccess) {
        s_morvaServerAccess = std::make_unique<MorvaServerAccess>(server, clientAB, playerHandler);
    }
}

void Umbrella::CloseServerUmbrella(const ZRServer::Server::Server& server)
{
    // Closes the section only for the server that opened it. If server A's section was reset and B
    // has opened a new one, a late close for A leaves B's in place.
    if (s_morvaServerAccess && &s_morvaServerAccess->GetServer() == &server) {
        s_morvaServerAccess.reset();
    }
}

MorvaServerAccess::MorvaServerAccess(ZRServer::Server::Server& server, ZRServer::ClientAB::ClientABTestSystem& clientAB,
                                     ZRServer::Player::PlayerHandler* playerHandler)
    : m_server(server), m_clientABTestSystem(clientAB), m_playerHandler(playerHandler)
{
    // A null handler is accepted and only logged; the segment and country getters then answer with
    // an empty string.
    if (!playerHandler) {
        Debugging::Debugger::Log("ServerAccess() PlayerHandler is null, this muse be a ForceABTest",
                                 Debugging::SharedSystems::Systems::PLAYER);
    }
}

std::string MorvaServerAccess::AddRequest(ZRServer::Server::Request request, std::string group,
                                          ZRServer::Server::ErrorCallback error,
                                          ZRServer::Server::ResponseCallback finished,
                                          ZRServer::Server::ResponseCallback cache, std::int64_t cacheTimeout,
                                          float responseTimeout)
{
    return m_server.QueueRequest(std::move(request), std::move(group), std::move(error), std::move(finished),
                                 std::move(cache), cacheTimeout, responseTimeout);
}

void MorvaServerAccess::WriteOutCache()
{
    // Off the main thread, and from the next frame's snapshot: these writes follow fresh answers, often several in
    // one frame, whose own work that frame already pays. What must be on disk at once is written by the client
    // itself: the kept types as they arrive, and everything when the game pauses.
    m_server.WriteOutCacheSoon();
}

bool MorvaServerAccess::GetHasAuthPlayer() const
{
    return !m_server.GetAuthPlayer().authPlayerId.empty();
}

std::string MorvaServerAccess::GetPlayerID() const
{
    return m_server.GetAuthPlayer().authPlayerId;
}

std::string MorvaServerAccess::GetInstallID() const
{
    return m_server.GetAuthPlayer().authInstallId;
}

std::string MorvaServerAccess::GetPlatformID() const
{
    return m_server.GetAuthPlayer().authGameEditionId;
}

std::string MorvaServerAccess::GetGameSegmentId() const
{
    return m_playerHandler ? m_playerHandler->GetSegmentId() : std::string();
}

std::string MorvaServerAccess::GetPlayerCountryCode() const
{
    // An empty string stands both for no handler and for a country that is not known; callers
    // cannot tell the two apart.
    return m_playerHandler ? m_playerHandler->GetCountryCode().value_or("") : std::string();
}

bool MorvaServerAccess::GetIsLiveEnvironment() const
{
    return m_server.IsCurrentEnvironmentLive();
}

std::int64_t MorvaServerAccess::GetServerAdjustedEpochTimeMills() const
{
    return m_server.GetServerAdjustedEpochTimeMills();
}

std::chrono::system_clock::time_point MorvaServerAccess::GetServerAdjustedEpochDateTime() const
{
    // Counts the milliseconds from the clock's epoch: 1500 becomes the point one and a half
    // seconds after it.
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(GetServerAdjustedEpochTimeMills()));
}

std::string MorvaServerAccess::GetClientABGroupIDFromTestID(const std::string& testId) const
{
    // A test without a group for this player gives an empty string, not an error.
    return m_clientABTestSystem.GetGroupIDFromTestID(testId).value_or("");
}

bool MorvaServerAccess::IsNewVersion() const
{
    return m_server.IsNewVersion();
}

} // namespace ZRCore
