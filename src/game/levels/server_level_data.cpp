/*
 * Turns the back end's level order into the manager's catalogue: the new-player event triggers
 * FetchLevels, whose adapter answers through GetLevelsSuccess, and that hands the resolved pairs
 * to LoadCatalogue.
 */
#include "game/levels/server_level_data.h"

#include "game/levels/level_manager.h"

#include "server/response_object_handler.h"
#include "server/server_events.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {

ServerLevelData::ServerLevelData(LevelManager& manager) : m_manager(manager)
{
    ZRServer::Events::ServerEvents::NewPlayer.Subscribe(this, 0,
                                                        [this](const ZRServer::Requests::Player&) { FetchLevels(); });
}

ServerLevelData::~ServerLevelData()
{
    ZRServer::Events::ServerEvents::NewPlayer.Unsubscribe(this, 0);
}

void ServerLevelData::FetchLevels()
{
    // Needs an object already owned by a shared_ptr: inside the constructor weak_from_this would
    // be empty, so no fetch is started there.
    m_levelServer = std::make_unique<GameRequests::LevelServer>(weak_from_this());
    m_levelServer->GetLevels();
}

void ServerLevelData::GetLevelsSuccess(const ZRServer::Requests::Answer& response)
{
    const auto order = response ? response->GetHelperObject<GameRequests::LevelOrder>() : nullptr;
    if (!order || !order->orderedLevelIDs) {
        return; // an answer without the order changes nothing
    }
    std::vector<std::pair<std::string, int>> levels;
    for (const std::string& id : *order->orderedLevelIDs) {
        // Looked up by the order's id but listed by client_id; an id without a hit is skipped and
        // the rest keep their order.
        if (const auto level = response->GetHit<GameRequests::Level>(id)) {
            levels.emplace_back(level->client_id, level->difficulty_order);
        }
    }
    m_manager.LoadCatalogue(levels);
}

} // namespace Game
