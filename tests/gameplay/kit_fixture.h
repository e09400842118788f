/*
 * Sets up what the kit's gameplay code reaches through globals: a clock, saved values, the facade
 * and the settings source. The fixture is itself the save data's delegate, so it hands over the
 * bucket that declares the keys. A test derives from it, changes the shared settings object or the
 * clock through the members, and steps the world with a frame helper. The set-up order matters,
 * since save data has to be initialised before the facade is pointed at it.
 */
#pragma once

#include "core/events/events_queue.h"
#include "core/facade/umbrella.h"
#include "core/savedata/bucket_base.h"
#include "core/savedata/save_data_manager.h"
#include "core/savedata/temporary_data_directory.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "gameplay/cosmetics/unlock_manager.h"
#include "gameplay/progress/progress_reward_manager.h"
#include "gameplay/settings/kit_settings.h"
#include "gameplay/upgrades/upgrade_manager.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {

/// The kit's saved keys, in one bucket of their own.
class KitBucket final : public ZRCore::SaveData::BucketBase {
public:
    // The last four keys are spelled as text, so a renaming elsewhere is not caught by the
    // compiler here.
    KitBucket()
        : BucketBase(
              "BUCKET_KIT_TEST",
              {ZRGameplay::UnlockManager::UNLOCKED_ITEMS, ZRGameplay::UnlockManager::SKIPPED_ITEMS,
               ZRGameplay::UnlockManager::SEEN_COSMETICS, ZRGameplay::UnlockManager::CURRENT_COSMETIC,
               ZRGameplay::UnlockManager::COSMETIC_UNLOCK_INDEX, ZRGameplay::UpgradeManager::UPGRADE_LEVEL,
               ZRGameplay::UpgradeManager::WHILE_AWAY_TIME_STAMP, ZRGameplay::UpgradeManager::UPGRADE_DECAY,
               ZRGameplay::ProgressRewardManager::CURRENT_PROGRESS, ZRCore::SaveData::SaveKey("upgrade_afford_cost"),
               ZRCore::SaveData::SaveKey("upgrade_unafford_cost"), ZRCore::SaveData::SaveKey("upgrade_purchased"),
               ZRCore::SaveData::SaveKey("double_button_ignore_count")})
    {
    }
};

/// Settings the test sets field by field.
class TestSettings final : public ZRGameplay::KitSettings::Source {
public:
    std::optional<std::vector<std::string>> CosmeticUnlockOrder() const override { return order; }
    std::optional<ZRGameplay::ProgressRewardOptions> ProgressReward() const override { return progress; }
    bool PrizeBoxEnabled() const override { return prizeBox; }

    // Left empty, the two optionals report that no value is configured. The getters read the
    // fields on each call, so a test may change them after SetUp.
    std::optional<std::vector<std::string>> order;
    std::optional<ZRGameplay::ProgressRewardOptions> progress;
    bool prizeBox = false;
};

/// A data directory, save data with the kit's keys, the facade, settings and a simulated clock.
class KitTest : public testing::Test, public ZRCore::SaveData::SaveDataManager::IDelegate {
protected:
    void SetUp() override
    {
        clock = std::make_shared<Engine::SimulatedClock>(1'700'000'000'000);
        Engine::Time::SetClock(clock);
        saveData.Initialise(this, {});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&saveData, &queue, nullptr);
        settings = std::make_shared<TestSettings>();
        // The fixture keeps a pointer to the same object it hands over, which is how a test's
        // later edits reach the code under test.
        ZRGameplay::KitSettings::SetSource(settings);
    }
    void CreateProjectBuckets(ZRCore::SaveData::SaveDataManager::BucketList& buckets) override
    {
        buckets.push_back(std::make_unique<KitBucket>());
    }
    void Frame(double seconds = 1.0 / 60)
    {
        // Time moves before the frame runs, so that the frame sees the new reading.
        clock->Advance(seconds);
        Engine::World::RunFrame(false);
    }

    // Declared ahead of the save data, so the directory exists first and is destroyed after it.
    TemporaryDataDirectory data;
    ZRCore::SaveData::SaveDataManager saveData;
    ZRCore::EventsQueue queue;
    std::shared_ptr<Engine::SimulatedClock> clock;
    std::shared_ptr<TestSettings> settings;
};

} // namespace Testing
