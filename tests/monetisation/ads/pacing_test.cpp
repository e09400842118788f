/*
 * Checks the rules that decide whether an interstitial may be shown at a location, and which cause
 * a refusal names. Settings are given as JSON and time moves on a simulated clock, so a delay of a
 * minute costs no real time. Two systems answer through the same IAdsCoolDownSystem call: one
 * works from fixed delays and cool-downs, the other compares a player ad score with thresholds of
 * the location. The score arithmetic is also tested directly on PlayerAdScoreCalculator, and the
 * last test covers how AdsCoolDownManager picks between the two systems.
 */
#include "core/facade/ostrel.h"
#include "core/savedata/buckets.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ads_cool_down.h"
#include "monetisation/ads_fixture.h"
#include "monetisation/providers/impression_data.h"
#include "settings/game_settings_events.h"

#include <cmath>

namespace ZRAds::Ads {
namespace {

class PacingTest : public Testing::AdsFixture {
protected:
    // Returns nullopt for a pass and the cause for a refusal, and checks on the way that the two
    // agree: a pass must leave the cause unset and a refusal must set one. The double-interstitial
    // flag is fixed to false here, so tests that need it, or the ad-break result, call the system
    // directly.
    std::optional<std::string> Check(IAdsCoolDownSystem& system, const std::string& location, bool noFill = false,
                                     double revenue = 0, bool skip = false)
    {
        std::optional<std::string> cause;
        bool adBreak = false;
        const bool passed = system.CheckIntLocationAndCoolDown(location, adBreak, cause, false, revenue, noFill, skip);
        EXPECT_EQ(passed, !cause.has_value());
        return passed ? std::nullopt : cause;
    }

    /// Moves the calendar and the time since start together.
    void Wait(double seconds) { clock->Advance(seconds); }
};

TEST_F(PacingTest, FixedPacingGivesTheCausesInTheirOrder)
{
    struct Case {
        const char* what;
        int boots;
        double secondsSinceStart;
        double secondsSinceRewardAd; // negative: none
        const char* expected;        // "" for a pass
    };
    // The first row is 45 s in: past the ordinary 30 s delay but short of the 60 s that also
    // applies on a first boot. The fifth row breaks two rules at once, which pins the order of the
    // checks: the start delay is named before the rewarded cool-down.
    const Case cases[] = {
        {"first boot, before the first-time delay", 1, 45, -1, "START_DELAY"},
        {"first boot, after both delays", 1, 61, -1, ""},
        {"later boot, after the start delay", 2, 31, -1, ""},
        {"later boot, before the start delay", 2, 29, -1, "START_DELAY"},
        {"start delay and rewarded cool-down both unmet", 2, 10, 5, "START_DELAY"},
        {"rewarded ad 20 s ago", 2, 90, 20, "REWARD_AD_COOLDOWN"},
        {"rewarded ad 61 s ago", 2, 90, 61, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These values are milliseconds while the table counts seconds. The global cool-down is 0
        // so that it cannot refuse a case meant for another rule.
        Settings(R"({"interstitialStartDelay": 30000, "firstTimeInterstitialStartDelay": 60000,
                     "rewardAdInterstitialCooldown": 60000, "interstitialGlobalCoolDown": 0,
                     "interstitialLocationSettings": [{"location": "L", "canShow": true}]})");
        // The fixture's boots source reads this member at each call, so setting it here is enough.
        boots = c.boots;
        // Each case runs as a process would: the start is at the clock's zero.
        clock = std::make_shared<Engine::SimulatedClock>(Testing::START_MILLISECONDS);
        Engine::Time::SetClock(clock);
        FixedAdsCoolDownSystem fixed;
        if (c.secondsSinceRewardAd >= 0) {
            // Splits the wait so that the total still equals secondsSinceStart: for 90 and 20 the
            // ad is shown at 70 s and the check falls at 90 s.
            Wait(c.secondsSinceStart - c.secondsSinceRewardAd);
            AdEvents::SendRewardAdShownEvent("office");
            Wait(c.secondsSinceRewardAd);
        } else {
            Wait(c.secondsSinceStart);
        }
        // A pass has no cause, so it is turned into the empty string the table uses for it.
        EXPECT_EQ(Check(fixed, "L").value_or(""), c.expected);
    }
}

TEST_F(PacingTest, FixedPacingRulesPerLocation)
{
    Settings(R"({"interstitialGlobalCoolDown": 50000, "interstitialLocationSettings": [
        {"location": "A", "canShow": true, "cooldown": 30000, "enableAdBreakPopup": true},
        {"location": "B", "canShow": false},
        {"location": "C", "canShow": true, "cooldown": -1}]})");
    // Location A has a cool-down of 30 s, C has none of its own, and the global one is 50 s. The
    // waits below are chosen to fall between these.
    FixedAdsCoolDownSystem fixed;
    Wait(1);
    EXPECT_EQ(Check(fixed, "A"), std::nullopt);
    EXPECT_EQ(Check(fixed, "B"), "LOCATION_DISABLED");
    EXPECT_EQ(Check(fixed, "Z"), "LOCATION_NOT_FOUND");
    EXPECT_EQ(Check(fixed, "Z", false, 0, true), "LOCATION_NOT_FOUND"); // skipping tests existence all the same

    AdEvents::SendCrossPromotionAdShownEvent("A"); // counts as an interstitial at A
    Wait(40);
    // 40 s after the ad A's own 30 s would be over and C has no cool-down, so the global 50 s is
    // the one rule left to refuse.
    EXPECT_EQ(Check(fixed, "C"), "GLOBAL_COOLDOWN");
    Wait(11);
    // 51 s after the ad both the global 50 s and A's 30 s have run out.
    EXPECT_EQ(Check(fixed, "A"), std::nullopt);
    // No time passes from here on, so both cool-downs are running during the three direct calls
    // below.
    AdEvents::SendInterstitialAdShownEvent("A");
    std::optional<std::string> cause;
    bool adBreak = false;
    // A double interstitial lifts only the global cool-down; the location's own still holds.
    EXPECT_FALSE(fixed.CheckIntLocationAndCoolDown("A", adBreak, cause, true, 0, false, false));
    EXPECT_EQ(cause, "LOCATION_COOLDOWN");
    EXPECT_TRUE(fixed.CheckIntLocationAndCoolDown("C", adBreak, cause, true, 0, false, false)); // cool-down -1
    EXPECT_TRUE(fixed.CheckIntLocationAndCoolDown("A", adBreak, cause, false, 0, false, true)); // splash skips
    // The flag is shared by the three calls; it is true after the last one, which names A, the
    // location with enableAdBreakPopup set.
    EXPECT_TRUE(adBreak);

    // The same system object now refuses A, so locations are looked up in the current settings at
    // the check and not kept from construction.
    Settings("{}");
    EXPECT_EQ(Check(fixed, "A"), "LOCATION_NOT_FOUND");
}

TEST_F(PacingTest, ThePlayerAdScoreGivesTheWorkedAnswers)
{
    const std::int64_t now = Testing::START_MILLISECONDS;
    std::vector<TimeEvent> timeline = {{now - 100000, now - 40000, TimeEventType::INTERSTITIAL}};
    std::int64_t session = 300000;
    // Both lambdas capture by reference, so assigning to timeline or session further down changes
    // what the calculator reads.
    AdEnvironment::SetTimelineSource([&timeline] { return timeline; }, [&session] { return session; });

    // APR: w 600000, cap 120000, session 300000, ints 60000: 1 - 180000 / 420000; weight 1 of 2 rounds to 0.29.
    EXPECT_NEAR(PlayerAdScoreCalculator::InterstitialPlayRatio(600000, 120000), 1 - 180000.0 / 420000.0, 1e-12);
    // The ratio is 1 - (60000 + 120000) / (300000 + 120000), about 0.571. The metric named Nothing
    // adds no value but its weight still counts in the total, so the score is 0.571 / 2 = 0.286,
    // rounded to 0.29. The lower-case metric name must be recognised too.
    PlayerAdScoreSettings score{120000, 0, {{"apr", 1, 0, 600000}, {"Nothing", 1, 0, 0}}};
    EXPECT_DOUBLE_EQ(PlayerAdScoreCalculator::CalculatePlayerAdScore(score, 0), 0.29);

    session = 0; // the start of a play session with no cap: no window
    EXPECT_EQ(PlayerAdScoreCalculator::InterstitialPlayRatio(600000, 0), 0);
    EXPECT_EQ(PlayerAdScoreCalculator::RewardedPlayRatio(600000), 0);

    // LARV: 1 with no paid interstitial yet, then the loaded revenue against the average.
    EXPECT_EQ(PlayerAdScoreCalculator::LoadedAdRelativeValue(0.5, 1), 1);
    // Two impressions worth 0.04 average 0.02, so a loaded ad of 0.01 is worth 0.01 / 0.02 = 0.5.
    // The revenue is stored as a float, hence the tolerance.
    ZRCore::Ostrel::SetInt(ZRCore::SaveData::BucketAds::TOTAL_INT_IMPRESSIONS_WATCHED, 2);
    ZRCore::Ostrel::SetFloat(ZRCore::SaveData::BucketAds::TOTAL_INT_IMPRESSIONS_REVENUE, 0.04f);
    EXPECT_NEAR(PlayerAdScoreCalculator::LoadedAdRelativeValue(0.01, 1), 0.5, 1e-6);
    EXPECT_EQ(PlayerAdScoreCalculator::LoadedAdRelativeValue(0, 1), 0);

    // Pause time stretches the window back; a record cut by the window counts only its inside.
    timeline = {{now - 700000, now - 500000, TimeEventType::INTERSTITIAL}, {now - 50000, now, TimeEventType::PAUSE}};
    // The start passed in is already 600000 plus the 50000 of pause. The interstitial began 50000
    // before it, so 650000 - 500000 = 150000 is counted; the pause is another event type and adds
    // nothing.
    EXPECT_EQ(PlayerAdScoreCalculator::GetEventTotalDuration(timeline, TimeEventType::INTERSTITIAL, now - 650000, now),
              150000);
}

TEST_F(PacingTest, MetricPacingThresholdsRiseWithEveryLocationReached)
{
    Settings(R"({"enableMetricAdaptiveAdSystem": true, "interstitialLocationSettings": [
        {"location": "L", "canShow": true, "impressionsThreshold": [0.2, 0.5, 0.8]},
        {"location": "N", "canShow": true, "impressionsThreshold": [0.4]},
        {"location": "E", "canShow": true, "impressionsThreshold": []}],
        "playerAdScore": {"noFillThresholdScaleFactor": 1.5,
                          "coefficients": [{"metric": "LARV", "weight": 1, "relativeWeight": 1}]}})");
    MetricAdaptiveAdsCoolDownSystem metric;
    // No paid interstitial recorded yet: the score is 1, every threshold below it passes.
    struct Step {
        const char* location;
        bool noFill;
        double threshold;
    };
    // L climbs through its list and then stays on the last entry, 0.8. N is asked without fill, so
    // its 0.4 is scaled by 1.5; 0.4 held as a float gives the 0.6000000238.
    const Step steps[] = {
        {"L", false, 0.2}, {"L", false, 0.5}, {"L", false, 0.8}, {"L", false, 0.8}, {"N", true, 0.6000000238418579}};
    for (const Step& step : steps) {
        EXPECT_EQ(Check(metric, step.location, step.noFill), std::nullopt);
        ASSERT_FALSE(Events("ad_interstitial_opportunity").empty());
        // Events returns a temporary vector, so the map is copied out before that vector is gone.
        const auto values = Events("ad_interstitial_opportunity").back().values;
        EXPECT_NEAR(std::stod(values.at("threshold")), step.threshold, 1e-6);
        EXPECT_EQ(values.at("score"), "1");
    }
    EXPECT_EQ(metric.GetNumIntLocationsReached(), 5);
    EXPECT_EQ(Check(metric, "E"), "PAS_VALUE_IS_SMALLER");       // no thresholds to pass
    EXPECT_EQ(Check(metric, "L", false, 0, true), std::nullopt); // skipping counts nothing
    // The refused check at E was counted and the skipping one was not: 5 + 1 = 6.
    EXPECT_EQ(metric.GetNumIntLocationsReached(), 6);

    // A paid interstitial of revenue 0 makes the average 0: without a loaded ad the score is not a number.
    CoreMediatorImpressionData paid;
    paid.AdFormat = AdFormat::INTERSTITIAL;
    paid.Revenue = 0;
    AdEvents::SendMediatorRevenuePaidEvent(paid);
    // Zero loaded revenue over an average of zero is NaN. No comparison with NaN holds, so the
    // check refuses, and the event leaves the score out instead of sending a NaN.
    EXPECT_EQ(Check(metric, "L"), "PAS_VALUE_IS_SMALLER");
    EXPECT_EQ(Events("ad_interstitial_opportunity").back().values.count("score"), 0u);

    // L is still allowed, but the playerAdScore section is gone, and that has a cause of its own.
    Settings(R"({"interstitialLocationSettings": [{"location": "L", "canShow": true}]})");
    EXPECT_EQ(Check(metric, "L"), "PLAYER_AD_SCORE_SETTINGS_MISSING");
}

TEST_F(PacingTest, ThePacingIsChosenOnceFromTheSettings)
{
    Settings(R"({"enableMetricAdaptiveAdSystem": true})");
    AdsCoolDownManager manager;
    EXPECT_TRUE(manager.IsMetricAdaptive());
    Settings(R"({"enableMetricAdaptiveAdSystem": false})");
    // Settings alone sends no event, so the update has to be announced. This first update can
    // still turn the answer from true to false; the second one, with the setting true again, no
    // longer changes it.
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_FALSE(manager.IsMetricAdaptive());
    Settings(R"({"enableMetricAdaptiveAdSystem": true})");
    ZRGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_FALSE(manager.IsMetricAdaptive()); // until the next process
}

} // namespace
} // namespace ZRAds::Ads
