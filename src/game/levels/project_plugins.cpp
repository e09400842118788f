/*
 * Hooks the game's level object types into the back-end plug-in's start-up: Initialise hands over
 * to GameRequests without using either argument, and Describe adds nothing to the base's
 * description.
 */
#include "game/levels/project_plugins.h"

#include "core/savedata/buckets.h"
#include "engine/scene/field_readers.h"
#include "game/levels/game_buckets.h"
#include "server/level_requests.h"

namespace Game {

void ProjectServerInterface::Describe(Engine::Schema<ProjectServerInterface>& schema)
{
    DescribeBase(schema);
}

void ProjectServerInterface::Initialise(ZRCore::ServerInterface& /*serverInterface*/,
                                        ZRCore::Utils::DeviceSettingsManager* /*deviceSettings*/)
{
    GameRequests::RegisterLevelTypes();
}

} // namespace Game
