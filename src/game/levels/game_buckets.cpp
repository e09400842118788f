/*
 * Names the keys of the game's save buckets and creates those buckets for the save store. Each
 * constructor only passes its bucket name and key list to BucketBase, which does the rest. The
 * level code reaches the completed flags and the completed list through the constants of
 * BucketGameplay.
 */
#include "game/levels/game_buckets.h"

#include "core/savedata/buckets.h"

#include <memory>
#include <string>

namespace Game {

using ZRCore::SaveData::SaveKey;

// A key declared in the header reaches the base class only through this list, so a new one has to
// be added in both places. LEVEL_COMPLETED appears once although a flag is stored for each level:
// the level id is a sub-key beneath it.
BucketGameplay::BucketGameplay()
    : BucketBase(std::string(BUCKET_KEY),
                 {LEVEL_COMPLETED, LEVEL_COMPLETED_LIST, OFFICER_GENDER, SKIP_LEVEL_COMPLETE_MULTIPLIER, PAROLE_LEVELS})
{
}

// The keys are spelled out here and have no constants. The spelling identifies the saved value, so
// a renamed key would no longer lead to what was stored under the old name.
BucketGameplaySubmodule::BucketGameplaySubmodule()
    : BucketBase(std::string(BUCKET_KEY), {SaveKey("simple_bank_money"),
                                           SaveKey("best_score"),
                                           SaveKey("current_xp"),
                                           SaveKey("current_level"),
                                           SaveKey("progress_manager_level"),
                                           SaveKey("progress_manager_stage"),
                                           SaveKey("upgrade_manager_upgrade"),
                                           SaveKey("while_away_time_stamp"),
                                           SaveKey("upgrade_purchased"),
                                           SaveKey("upgrade_unafford_cost"),
                                           SaveKey("unlocked_items"),
                                           SaveKey("skipped_items"),
                                           SaveKey("current_cosmetic"),
                                           SaveKey("prize_box_keys"),
                                           SaveKey("prize_box_current_index"),
                                           SaveKey("progress_reward_current_progress"),
                                           SaveKey("seen_cosmetics"),
                                           SaveKey("double_button_ignore_count"),
                                           SaveKey("visits_to_prize_box_screen"),
                                           SaveKey("cosmetic_unlock_index"),
                                           SaveKey("visits_to_prize_box_screen_no_cosmetic"),
                                           SaveKey("upgrade_afford_cost"),
                                           SaveKey("upgrade_decay")})
{
}

// Appends to the list and leaves what it already holds; the list owns the new buckets.
void ProjectSaveDataInterface::CreateProjectBuckets(ZRCore::SaveData::SaveDataManager::BucketList& bucketsToAdd)
{
    bucketsToAdd.push_back(std::make_unique<ZRCore::SaveData::PushNotificationsBucket>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
}

} // namespace Game
