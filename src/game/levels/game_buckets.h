#pragma once

#include "core/savedata/bucket_base.h"
#include "core/savedata/save_data_interface.h"
#include "engine/scene/schema.h"

namespace Game {

/// The game's own saved values: completed cases, the officer, the reward screen's streak and the parole count.
class BucketGameplay final : public ZRCore::SaveData::BucketBase {
public:
    using SaveKey = ZRCore::SaveData::SaveKey;
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAY";
    /// bool, sub-key the level id: completed in the current pass of the catalogue.
    static inline const SaveKey LEVEL_COMPLETED{"levelCompleted"};
    /// list of level ids, newest first.
    static inline const SaveKey LEVEL_COMPLETED_LIST{"levelCompletedList"};
    /// bool: the officer is female.
    static inline const SaveKey OFFICER_GENDER{"officerGender"};
    static inline const SaveKey SKIP_LEVEL_COMPLETE_MULTIPLIER{"skipLevelCompleteMultiplier"};
    static inline const SaveKey PAROLE_LEVELS{"parole_levels"};

    BucketGameplay();
};

/// The gameplay kit's saved values, and legacy keys of the core that stay readable.
class BucketGameplaySubmodule final : public ZRCore::SaveData::BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    BucketGameplaySubmodule();
};

/// Hands the game's buckets to the save store, from the boot object: push notifications, the kit's, the game's.
class ProjectSaveDataInterface final : public ZRCore::Interface::SaveDataInterface {
public:
    static void Describe(Engine::Schema<ProjectSaveDataInterface>& /*schema*/) {}

    void CreateProjectBuckets(ZRCore::SaveData::SaveDataManager::BucketList& bucketsToAdd) override;
};

} // namespace Game
