#pragma once

#include "core/savedata/bucket_base.h"
#include "core/savedata/save_key.h"

#include <string>
#include <string_view>

namespace Quillo::Levels {

/// The game's own save values.
class BucketGameplay final : public ZRCore::SaveData::BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAY";
    /// Under the level id: completed in the current pass of the catalogue.
    static inline const ZRCore::SaveData::SaveKey LEVEL_COMPLETED{"levelCompleted"};
    /// Completed level ids, newest first.
    static inline const ZRCore::SaveData::SaveKey LEVEL_COMPLETED_LIST{"levelCompletedList"};
    /// The player's officer is female.
    static inline const ZRCore::SaveData::SaveKey OFFICER_GENDER{"officerGender"};
    static inline const ZRCore::SaveData::SaveKey SKIP_LEVEL_COMPLETE_MULTIPLIER{"skipLevelCompleteMultiplier"};
    /// Levels completed since the last parole case.
    static inline const ZRCore::SaveData::SaveKey PAROLE_LEVELS{"parole_levels"};

    BucketGameplay()
        : BucketBase(std::string(BUCKET_KEY), {LEVEL_COMPLETED, LEVEL_COMPLETED_LIST, OFFICER_GENDER,
                                               SKIP_LEVEL_COMPLETE_MULTIPLIER, PAROLE_LEVELS})
    {
    }
};

/// The gameplay kit's save values, and legacy keys of the core that stay readable.
class BucketGameplaySubmodule final : public ZRCore::SaveData::BucketBase {
public:
    using SaveKey = ZRCore::SaveData::SaveKey;
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";
    static inline const SaveKey SIMPLE_BANK_MONEY{"simple_bank_money"};
    static inline const SaveKey BEST_SCORE{"best_score"};
    static inline const SaveKey CURRENT_XP{"current_xp"};
    static inline const SaveKey CURRENT_LEVEL{"current_level"};
    static inline const SaveKey PROGRESS_MANAGER_LEVEL{"progress_manager_level"};
    static inline const SaveKey PROGRESS_MANAGER_STAGE{"progress_manager_stage"};
    static inline const SaveKey UPGRADE_MANAGER_UPGRADE{"upgrade_manager_upgrade"};
    /// Device time in epoch seconds when the player last left.
    static inline const SaveKey WHILE_AWAY_TIME_STAMP{"while_away_time_stamp"};
    static inline const SaveKey UPGRADE_PURCHASED{"upgrade_purchased"};
    static inline const SaveKey UPGRADE_UNAFFORD_COST{"upgrade_unafford_cost"};
    static inline const SaveKey UNLOCKED_ITEMS{"unlocked_items"};
    static inline const SaveKey SKIPPED_ITEMS{"skipped_items"};
    static inline const SaveKey CURRENT_COSMETIC{"current_cosmetic"};
    static inline const SaveKey PRIZE_BOX_KEYS{"prize_box_keys"};
    static inline const SaveKey PRIZE_BOX_CURRENT_INDEX{"prize_box_current_index"};
    static inline const SaveKey PROGRESS_REWARD_CURRENT_PROGRESS{"progress_reward_current_progress"};
    static inline const SaveKey SEEN_COSMETICS{"seen_cosmetics"};
    static inline const SaveKey DOUBLE_BUTTON_IGNORE_COUNT{"double_button_ignore_count"};
    static inline const SaveKey VISITS_TO_PRIZE_BOX_SCREEN{"visits_to_prize_box_screen"};
    static inline const SaveKey COSMETIC_UNLOCK_INDEX{"cosmetic_unlock_index"};
    static inline const SaveKey VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC{"visits_to_prize_box_screen_no_cosmetic"};
    static inline const SaveKey UPGRADE_AFFORD_COST{"upgrade_afford_cost"};
    static inline const SaveKey UPGRADE_DECAY{"upgrade_decay"};

    BucketGameplaySubmodule()
        : BucketBase(std::string(BUCKET_KEY), {SIMPLE_BANK_MONEY,
                                               BEST_SCORE,
                                               CURRENT_XP,
                                               CURRENT_LEVEL,
                                               PROGRESS_MANAGER_LEVEL,
                                               PROGRESS_MANAGER_STAGE,
                                               UPGRADE_MANAGER_UPGRADE,
                                               WHILE_AWAY_TIME_STAMP,
                                               UPGRADE_PURCHASED,
                                               UPGRADE_UNAFFORD_COST,
                                               UNLOCKED_ITEMS,
                                               SKIPPED_ITEMS,
                                               CURRENT_COSMETIC,
                                               PRIZE_BOX_KEYS,
                                               PRIZE_BOX_CURRENT_INDEX,
                                               PROGRESS_REWARD_CURRENT_PROGRESS,
                                               SEEN_COSMETICS,
                                               DOUBLE_BUTTON_IGNORE_COUNT,
                                               VISITS_TO_PRIZE_BOX_SCREEN,
                                               COSMETIC_UNLOCK_INDEX,
                                               VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC,
                                               UPGRADE_AFFORD_COST,
                                               UPGRADE_DECAY})
    {
    }
};

} // namespace Quillo::Levels
