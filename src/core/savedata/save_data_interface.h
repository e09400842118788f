#pragma once

#include "core/savedata/save_data_manager.h"
#include "engine/scene/component.h"

namespace ZRCore::Interface {

/// The game's save buckets plugged into the core: a component on the boot object that the save-data manager asks,
/// once at start-up, for the game's buckets.
class SaveDataInterface : public Engine::Component, public SaveData::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(SaveData::SaveDataManager::BucketList& bucketsToAdd) override = 0;
};

} // namespace ZRCore::Interface
