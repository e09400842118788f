/*
 * Checks the rules a single promotion location follows: which ad of its list is current, when the
 * list starts over, and how boots and other ads pace its showings. Boot builds a location from a
 * settings table, an ad list and the save data of the fixture, so what one location stores is read
 * back by the next, while the static state of the run is cleared in between. The ads are kept from
 * boot to boot, which lets a test choose whether the list counts as changed. A simulated clock
 * provides the days.
 */
#include "core/events/events_queue.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/savedata/buckets.h"
#include "core/savedata/save_data_manager.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "monetisation/crosspromo/cross_promotion_location.h"
#include "server/morva_server_manager.h"
#include "server/object_types.h"
#include "support/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Testing {
namespace {

using ZRCrossPromotion::CrossPromotion::CrossPromotionLocation;
using ZRServer::Requests::CrossPromotionAd;
using ZRServer::Requests::CrossPromotionLocationInfo;
using Bucket = ZRCore::SaveData::BucketCrossPromotion;

// One day in milliseconds; the tests divide it by 1000 because the clock's Advance takes seconds.
constexpr std::int64_t DAY = 86'400'000;

/// Locations made by hand over save data, without the back end: each "boot" is a new location over the same store.
class CrossPromotionLocationTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = Testing::MakeTemporaryFolder("quillo-promo-test");
        Engine::Paths::SetDataDirectory(m_folder);
        Engine::Preferences::Open((m_folder / "preferences.json").string());
        // A fixed start in Unix milliseconds keeps the day tests independent of the date on which
        // they run.
        m_clock = std::make_shared<Engine::SimulatedClock>(1'800'000'000'000);
        Engine::Time::SetClock(m_clock);
        m_saveData.Initialise(nullptr, {&m_plugin});
        ZRCore::Umbrella::InitialiseCoreUmbrella(&m_saveData, &m_queue, nullptr);
    }
    void TearDown() override
    {
        // Preferences are saved in the background, so a pending save must land before its folder
        // is removed.
        Engine::Preferences::WaitForSaves();
        std::filesystem::remove_all(m_folder);
    }

    static std::shared_ptr<CrossPromotionAd> Ad(const std::string& id, std::int32_t loops = 0)
    {
        auto ad = std::make_shared<CrossPromotionAd>();
        ad->Initialise(id);
        ad->name = id;
        ad->loopCount = loops;
        ad->status = "active";
        return ad;
    }

    // Plays one start of the game. Called again with the same number of ads it passes the very
    // same ad objects, so the location sees an unchanged list; another number changes the list.
    std::unique_ptr<CrossPromotionLocation> Boot(ZRCore::Json::Table settings, int ads = 2, bool dailyReset = false)
    {
        auto info = std::make_shared<CrossPromotionLocationInfo>();
        info->name = "Ambient";
        info->showAds = true;
        info->dailyReset = dailyReset;
        info->customSettings = std::move(settings);
        std::vector<std::shared_ptr<CrossPromotionAd>> list;
        list.reserve(static_cast<std::size_t>(ads));
        // Ads of the last boot are used first and new ones are made only past their end: after a
        // boot with two ads, Boot({}, 3) passes ad0 and ad1 again and adds ad2.
        for (int i = 0; i < ads; ++i) {
            list.push_back(m_ads.size() > static_cast<std::size_t>(i) ? m_ads[static_cast<std::size_t>(i)]
                                                                      : Ad("ad" + std::to_string(i)));
        }
        m_ads = list;
        // Run state is static and outlives a location, so it has to be cleared before the new one
        // is made; otherwise the boot would count as part of the same run.
        CrossPromotionLocation::ResetRunState();
        auto location = std::make_unique<CrossPromotionLocation>(info, list, "Ambient", nullptr);
        location->Initialise();
        return location;
    }

    std::filesystem::path m_folder;
    std::shared_ptr<Engine::SimulatedClock> m_clock;
    ZRMorva::MorvaServerManager m_plugin;
    ZRCore::SaveData::SaveDataManager m_saveData;
    ZRCore::EventsQueue m_queue;
    // The list of the last boot, which the next one reuses and against which the tests compare the
    // pointers from GetAd.
    std::vector<std::shared_ptr<CrossPromotionAd>> m_ads;
};

TEST_F(CrossPromotionLocationTest, WithoutLoopListTheIndexStaysPastTheEndUntilTheListChanges)
{
    auto location = Boot({});
    EXPECT_TRUE(location->CanShow());
    // BumpIndex returns the new index. Two ads have the indices 0 and 1, so the second bump leaves
    // 2, one past the end; it is neither wrapped nor held back, and CanShow turns false.
    EXPECT_EQ(location->BumpIndex(), 1);
    EXPECT_EQ(location->BumpIndex(), 2);
    EXPECT_FALSE(location->CanShow());

    location = Boot({}); // the same list: the saved index holds
    EXPECT_EQ(location->Index(), 2);
    EXPECT_FALSE(location->CanShow());
    location->UpdateAd();   // out of range: logged, nothing changes
    location = Boot({}, 3); // a third ad: a new list starts from its first
    EXPECT_EQ(location->Index(), 0);
    EXPECT_TRUE(location->CanShow());
}

TEST_F(CrossPromotionLocationTest, LoopListWrapsTheIndexAndCachesTheFirstAdAfterTheLast)
{
    auto location = Boot({{"loopList", true}});
    // With two ads the index goes 0, 1 and back to 0, so there is always an ad to show.
    EXPECT_EQ(location->BumpIndex(), 1);
    EXPECT_EQ(location->BumpIndex(), 0);
    EXPECT_EQ(location->GetAd(), m_ads[0].get());
    location->BumpIndex();
    // After the bump to 1, UpdateAd makes the ad at the new index the current one.
    location->UpdateAd();
    EXPECT_EQ(location->GetAd(), m_ads[1].get());
    // The wrapped list saves its index too: a new boot goes on at 1.
    EXPECT_EQ(Boot({{"loopList", true}})->Index(), 1);
}

TEST_F(CrossPromotionLocationTest, ADailyResetRestartsTheListOnTheFirstBootOfEachNewDay)
{
    auto location = Boot({}, 2, true);
    // Moves the saved index to 1, so that a restart at 0 can be told from an index that was kept.
    location->BumpIndex();
    // The first boot that makes the day test only stores the day, under the location's name.
    location = Boot({}, 2, true);
    EXPECT_EQ(location->Index(), 1);
    EXPECT_NE(ZRCore::Umbrella::Core()->GetInt(Bucket::PROMOTION_DAY, -1, ZRCore::SaveData::SubKey("Ambient")), -1);
    EXPECT_EQ(Boot({}, 2, true)->Index(), 1); // the same day
    m_clock->Advance(static_cast<double>(DAY) / 1000);
    // The day now differs from the stored one, so the saved 1 is given up and the list starts from
    // its first ad.
    EXPECT_EQ(Boot({}, 2, true)->Index(), 0);
    // Without a daily reset the day never counts.
    Boot({}, 2, false)->BumpIndex();
    m_clock->Advance(static_cast<double>(DAY) / 1000);
    // The restart had left the index at 0 and the bump made it 1; a day later it is still 1.
    EXPECT_EQ(Boot({}, 2, false)->Index(), 1);
}

TEST_F(CrossPromotionLocationTest, BootPacingIsDecidedOnceARun)
{
    // bootsBeforeFirst 2: the third boot shows, then every second one (bootsBetween 1).
    const ZRCore::Json::Table settings{{"bootsBeforeFirst", 2}, {"bootsBetween", 1}};
    std::vector<bool> shown;
    for (int boot = 0; boot < 7; ++boot) {
        auto location = Boot(settings);
        shown.push_back(location->CanShow_BootsBetween());
        // The answer is kept for the run. If a second question counted as another boot, the pauses
        // would pass too quickly.
        EXPECT_EQ(location->CanShow_BootsBetween(), shown.back()) << "asked again in the same run";
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, true, false, true}));
}

TEST_F(CrossPromotionLocationTest, PacingByOtherAdsCountsThemAndTheRunsShare)
{
    auto location = Boot({{"adsBeforeFirst", 2}, {"adsBetween", 1}, {"minimumAdsBeforePerSession", 4}});
    EXPECT_FALSE(location->CanShow_AdsBetween());
    location->IncreaseAdsBetweenCounter();
    EXPECT_FALSE(location->CanShow_AdsBetween());
    location->IncreaseAdsBetweenCounter();
    EXPECT_TRUE(location->CanShow_AdsBetween()); // the first showing; the counter starts again
    // The counter is 1, which is enough for adsBetween 1, but the run has seen 3 other ads and the
    // minimum is 4; the fourth satisfies both. The first showing came after just two ads, so the
    // minimum does not hold that one back.
    location->IncreaseAdsBetweenCounter();
    EXPECT_FALSE(location->CanShow_AdsBetween()) << "only three other ads this run";
    location->IncreaseAdsBetweenCounter();
    EXPECT_TRUE(location->CanShow_AdsBetween());
    // The total is static and goes on counting, whereas the counter between showings started again
    // after the first one.
    EXPECT_EQ(CrossPromotionLocation::GetAdsThisSession(), 4);
}

TEST_F(CrossPromotionLocationTest, TypedParametersAndTheCurrentAdFallBackWhenMissing)
{
    // The setting is in milliseconds and the getter in seconds, so 2500 gives 2.5. A null value
    // and an absent key read alike, as 0 or false. The list has no ads, so the getters for the
    // current ad have nothing to return.
    auto location = Boot({{"delayBeforeClose", 2500}, {"timeBefore", nullptr}}, 0);
    EXPECT_FLOAT_EQ(location->GetDelayBeforeClose(), 2.5f);
    EXPECT_EQ(location->GetIntParam("timeBefore"), 0);
    EXPECT_FALSE(location->GetBoolParam("loopList"));
    EXPECT_FALSE(location->CanShow());
    EXPECT_EQ(location->GetAd(), nullptr);
    EXPECT_FALSE(location->IsEmptyAd());
    EXPECT_FALSE(location->GetImage().has_value());
    EXPECT_FALSE(location->GetVideoPath().has_value());
    EXPECT_EQ(location->GetActionUrl(), "");
    // An empty list gives CacheNext nothing to fetch. The index still moves from 0 to 1, since
    // without loopList nothing wraps it.
    location->CacheNext();
    EXPECT_EQ(location->BumpIndex(), 1);
}

} // namespace
} // namespace Testing
