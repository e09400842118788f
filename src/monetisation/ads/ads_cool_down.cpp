/*
 * Decides whether an interstitial may be shown at a location. Two pacing systems answer the same
 * question: the fixed one compares times since earlier ads with configured cooldowns, and the
 * metric-adaptive one weighs recent ad time and ad revenue into a score and compares it with a
 * threshold. Both learn from static ad events. AdsCoolDownManager builds both, forwards checks to
 * one, and makes its choice final once remote settings are there, after which the other stops
 * listening.
 */
#include "monetisation/ads/ads_cool_down.h"

#include "core/facade/ostrel.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "core/time/time_utils.h"
#include "core/utils/text_encoding.h"
#include "engine/time/time.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/providers/impression_data.h"
#include "settings/game_settings_events.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ZRAds::Ads {

namespace {

using ZRCore::Ostrel;
using ZRCore::Debugging::Debugger;
using ZRCore::SaveData::BucketAds;

constexpr const char* NO_LOCATIONS = "No interstitial ad locations set in game settings";

void Log(const std::string& line)
{
    Debugger::Log(line, ZRCore::Debugging::Debugger::Systems::ADS);
}

// Epoch milliseconds, the unit of the stamps and cooldowns compared below.
std::int64_t Now()
{
    return ZRCore::Utils::TimeUtils::GetEpochTimeMills();
}

// Returns a pointer into the settings, good only while the caller holds the view that owns them.
// The match is exact, and with duplicate names the first entry wins.
const InterstitialLocationSetting* FindLocation(const AdSettings& settings, const std::string& location)
{
    if (!settings.interstitialLocationSettings) {
        return nullptr;
    }
    for (const InterstitialLocationSetting& entry : *settings.interstitialLocationSettings) {
        if (entry.location == location) {
            return &entry;
        }
    }
    return nullptr;
}

// When this holds, callers may dereference the view, its settings and the location list without
// further tests.
bool HasLocations(const std::shared_ptr<const AdSettingsView>& view)
{
    return view && view->adSettings && view->adSettings->interstitialLocationSettings &&
           !view->adSettings->interstitialLocationSettings->empty();
}

// The n-th value, the last one repeating once the list is used up; none for an empty list.
std::optional<float> NthThreshold(const std::vector<float>& list, int n)
{
    if (list.empty()) {
        return std::nullopt;
    }
    // `n` counts from 1 and must not be lower, since the index is n - 1. With {10, 20, 30}, n = 2
    // gives 20 and n = 7 is cut to 3 and gives 30.
    return list[static_cast<std::size_t>(std::min<int>(n, static_cast<int>(list.size())) - 1)];
}

double RoundTwoDecimals(double value)
{
    return std::round(value * 100.0) / 100.0; // std::round takes midpoints away from zero
}

} // namespace

// Fixed pacing.

FixedAdsCoolDownSystem::FixedAdsCoolDownSystem() : m_listening(true)
{
    // Cross-promotion ads share the interstitial handler, so they start the same global and
    // location cooldowns.
    AdEvents::RewardAdShown.Subscribe(this, &FixedAdsCoolDownSystem::HandleRewardAdShown);
    AdEvents::InterstitialAdShown.Subscribe(this, &FixedAdsCoolDownSystem::HandleInterstitialShown);
    AdEvents::CrossPromotionAdShown.Subscribe(this, &FixedAdsCoolDownSystem::HandleInterstitialShown);
}

FixedAdsCoolDownSystem::~FixedAdsCoolDownSystem()
{
    Dispose();
}

void FixedAdsCoolDownSystem::Dispose()
{
    // The manager may dispose this system long before its destructor does so again; the flag makes
    // the second call do nothing.
    if (!m_listening) {
        return;
    }
    m_listening = false;
    AdEvents::RewardAdShown.Unsubscribe(this, &FixedAdsCoolDownSystem::HandleRewardAdShown);
    AdEvents::InterstitialAdShown.Unsubscribe(this, &FixedAdsCoolDownSystem::HandleInterstitialShown);
    AdEvents::CrossPromotionAdShown.Unsubscribe(this, &FixedAdsCoolDownSystem::HandleInterstitialShown);
}

void FixedAdsCoolDownSystem::HandleRewardAdShown(const std::string& /*location*/)
{
    // Despite its name, the field holds the moment of the last rewarded ad, not the time passed
    // since.
    m_timeSinceLastRewardAd = Now();
    Log(fmt::format("timeSinceLastRewardAd =  {}", m_timeSinceLastRewardAd));
}

void FixedAdsCoolDownSystem::HandleInterstitialShown(const std::string& location)
{
    // One clock reading serves both stamps, so the global and the location cooldown start at the
    // same moment.
    const std::int64_t now = Now();
    m_timeSinceLastInterstitial = now;
    m_timeSinceLastInterstitialAtLocation[location] = now;
}

// Combines the start delay, the gap after a rewarded ad and the gap after the last interstitial.
// `cause` names the first of them still running, in that order. For a consecutive ad it may name
// the global cooldown although that does not block, so the return value alone is the verdict.
bool FixedAdsCoolDownSystem::IsIntCoolDownOver(const AdSettings& settings, bool isConsecutiveAd,
                                               std::optional<std::string>& cause)
{
    const std::int64_t now = Now();
    // Seconds since startup become milliseconds, to match the configured delays.
    const auto elapsed = static_cast<std::int64_t>(Engine::Time::GetRealtimeSinceStartup() * 1000.0);
    const int boots = AdEnvironment::GetNumberOfBoots();
    // From the second boot on, only the general delay counts; on the first, both must have passed.
    // With delays of 30000 and 60000, 45000 ms after startup is enough at boot 2 but not at boot
    // 1.
    const bool startOver =
        elapsed > settings.interstitialStartDelay && (boots >= 2 || elapsed > settings.firstTimeInterstitialStartDelay);
    // The comparison is strict: with a cooldown of 30000, exactly 30000 ms after the ad still
    // blocks.
    const bool rewardOver = now - m_timeSinceLastRewardAd > settings.rewardAdInterstitialCooldown;
    const bool globalOver = now - m_timeSinceLastInterstitial > settings.interstitialGlobalCoolDown;
    cause.reset();
    if (!startOver) {
        cause = "START_DELAY";
    } else if (!rewardOver) {
        cause = "REWARD_AD_COOLDOWN";
    } else if (!globalOver) {
        cause = "GLOBAL_COOLDOWN";
    }
    Log(fmt::format("isOverInterstitialGlobalCooldown {}, isOverStartDelay {}, isOverRewardInterstitialCooldown {}",
                    Debugger::FlagText(globalOver), Debugger::FlagText(startOver), Debugger::FlagText(rewardOver)));
    return startOver && rewardOver && (isConsecutiveAd || globalOver);
}

// Checks run from general to specific: settings, shared cooldowns, the location's switch, then its
// own cooldown. `skipCooldown` bypasses both timing checks but not a disabled location.
bool FixedAdsCoolDownSystem::CheckIntLocationAndCoolDown(const std::string& location, bool& canShowAdBreakPopup,
                                                         std::optional<std::string>& rejectionCause,
                                                         bool isConsecutiveAd, double /*impressionRevenue*/,
                                                         bool /*isProviderNoFill*/, bool skipCooldown)
{
    canShowAdBreakPopup = false;
    rejectionCause.reset();
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    if (HasLocations(view)) {
        const AdSettings& settings = *view->adSettings;
        if (!skipCooldown && !IsIntCoolDownOver(settings, isConsecutiveAd, rejectionCause)) {
            return false;
        }
        if (const InterstitialLocationSetting* entry = FindLocation(settings, location)) {
            Log(fmt::format("Interstitial found location {}, can show = {}", location,
                            Debugger::FlagText(entry->canShow)));
            if (!entry->canShow) {
                rejectionCause = "LOCATION_DISABLED";
                return false;
            }
            // Set before the location's cooldown is tested, so the flag can be true even when
            // LOCATION_COOLDOWN rejects the ad.
            canShowAdBreakPopup = entry->enableAdBreakPopup;
            auto stamp = m_timeSinceLastInterstitialAtLocation.find(location);
            // A location with no stamp has shown nothing since this system was created, so it has
            // no cooldown to wait for.
            if (skipCooldown || stamp == m_timeSinceLastInterstitialAtLocation.end()) {
                return true;
            }
            if (Now() - stamp->second > entry->cooldown) {
                return true;
            }
            rejectionCause = "LOCATION_COOLDOWN";
            return false;
        }
    }
    // Reached both when no locations are configured and when the list lacks this one; the same
    // error is logged for both.
    rejectionCause = "LOCATION_NOT_FOUND";
    Debugger::Error(NO_LOCATIONS);
    return false;
}

// Metric-adaptive pacing.

MetricAdaptiveAdsCoolDownSystem::MetricAdaptiveAdsCoolDownSystem() : m_listening(true)
{
    // Revenue events feed the saved totals from which LoadedAdRelativeValue takes its average.
    // After Dispose those totals no longer grow through this object.
    AdEvents::OnMediatorRevenuePaidEvent.Subscribe(this, &MetricAdaptiveAdsCoolDownSystem::HandleRevenuePaid);
}

MetricAdaptiveAdsCoolDownSystem::~MetricAdaptiveAdsCoolDownSystem()
{
    Dispose();
}

void MetricAdaptiveAdsCoolDownSystem::Dispose()
{
    if (m_listening) {
        m_listening = false;
        AdEvents::OnMediatorRevenuePaidEvent.Unsubscribe(this, &MetricAdaptiveAdsCoolDownSystem::HandleRevenuePaid);
    }
}

void MetricAdaptiveAdsCoolDownSystem::HandleRevenuePaid(const CoreMediatorImpressionData& impression)
{
    // Impressions without a format are left out along with the other formats, so the average
    // covers interstitials only.
    if (!impression.AdFormat || *impression.AdFormat != AdFormat::INTERSTITIAL) {
        return;
    }
    Ostrel::SetInt(BucketAds::TOTAL_INT_IMPRESSIONS_WATCHED,
                   Ostrel::GetInt(BucketAds::TOTAL_INT_IMPRESSIONS_WATCHED, 0) + 1);
    const float total = Ostrel::GetFloat(BucketAds::TOTAL_INT_IMPRESSIONS_REVENUE, 0);
    // An impression without revenue adds 0 here but was still counted above, so it lowers the
    // average.
    Ostrel::SetFloat(BucketAds::TOTAL_INT_IMPRESSIONS_REVENUE,
                     total + static_cast<float>(impression.Revenue.value_or(0)));
}

// A location must exist and be enabled before its score is considered. `skipCooldown` returns
// ahead of the counter and the score, so such a call does not move the thresholds on.
bool MetricAdaptiveAdsCoolDownSystem::CheckIntLocationAndCoolDown(const std::string& location,
                                                                  bool& canShowAdBreakPopup,
                                                                  std::optional<std::string>& rejectionCause,
                                                                  bool /*isConsecutiveAd*/, double impressionRevenue,
                                                                  bool isProviderNoFill, bool skipCooldown)
{
    rejectionCause.reset();
    canShowAdBreakPopup = false;
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    // `entry` points into the settings held by `view`, which therefore has to stay alive to the
    // end of the method. Null covers missing settings as well as an unknown location.
    const InterstitialLocationSetting* entry = HasLocations(view) ? FindLocation(*view->adSettings, location) : nullptr;
    if (entry == nullptr) {
        Debugger::Error(NO_LOCATIONS);
        rejectionCause = "LOCATION_NOT_FOUND";
        return false;
    }
    Log(fmt::format("CheckIntLocationAndCoolDown - Location found: {0}, can show : {1}", location,
                    Debugger::FlagText(entry->canShow)));
    if (!entry->canShow) {
        rejectionCause = "LOCATION_DISABLED";
        return false;
    }
    canShowAdBreakPopup = entry->enableAdBreakPopup;
    if (skipCooldown) {
        return true;
    }
    // One counter serves all locations and rises before the score is judged, so rejected attempts
    // count too. If location A is checked first and B next, B is measured against its second
    // threshold.
    ++m_numIntLocationsReached;
    Log(fmt::format("CheckIntLocationAndCoolDown - interstitial locations reached : {0}", m_numIntLocationsReached));
    if (!view->adSettings->playerAdScore) {
        rejectionCause = "PLAYER_AD_SCORE_SETTINGS_MISSING";
        return false;
    }
    const PlayerAdScoreSettings& score = *view->adSettings->playerAdScore;
    const double value = PlayerAdScoreCalculator::CalculatePlayerAdScore(score, impressionRevenue);
    if (IsPlayerAdScoreAboveThreshold(value, *entry, score.noFillThresholdScaleFactor, isProviderNoFill, location)) {
        return true;
    }
    rejectionCause = "PAS_VALUE_IS_SMALLER";
    return false;
}

// Picks the threshold for the current count, reports the opportunity whatever the outcome, and
// passes a score equal to the threshold.
bool MetricAdaptiveAdsCoolDownSystem::IsPlayerAdScoreAboveThreshold(double score,
                                                                    const InterstitialLocationSetting& entry,
                                                                    float noFillThresholdScaleFactor,
                                                                    bool isProviderNoFill, const std::string& location)
{
    const int n = m_numIntLocationsReached;
    // A location without thresholds has nothing to pass.
    std::optional<float> base =
        entry.impressionsThreshold ? NthThreshold(*entry.impressionsThreshold, n) : std::nullopt;
    if (!base) {
        Debugger::Error("No player ad score thresholds for the interstitial location " + location);
        return false;
    }
    float threshold = *base;
    if (isProviderNoFill) {
        std::optional<float> noFill =
            entry.noFillImpressionsThreshold ? NthThreshold(*entry.noFillImpressionsThreshold, n) : std::nullopt;
        // The location's own no-fill list takes precedence; without one the base threshold is
        // scaled. A base of 0.8 and a factor of 0.5 give 0.4.
        threshold = noFill ? *noFill : *base * noFillThresholdScaleFactor;
    }
    Log(fmt::format("CheckIntLocationAndCoolDown - is provider no fill ? : {0}, ",
                    Debugger::FlagText(isProviderNoFill)) +
        fmt::format("player ad score : {0}, threshold : {1}, ", score, threshold));
    AdAnalyticsEvent event{"ad_interstitial_opportunity",
                           {{"location", location}, {"threshold", fmt::format("{}", static_cast<double>(threshold))}}};
    // A NaN score is left out of the event. It also fails the comparison below, so the ad is
    // rejected.
    if (!std::isnan(score)) {
        event.values["score"] = fmt::format("{}", score);
    }
    AdEnvironment::SendEvent(event);
    return score >= threshold;
}

// The player ad score.

double PlayerAdScoreCalculator::CalculatePlayerAdScore(const PlayerAdScoreSettings& settings, double impressionRevenue)
{
    // Weights are divided by their sum, so they need not add up to 1. If coefficients exist but
    // their weights sum to 0, the division yields NaN; with no coefficients the score is simply 0.
    double totalWeight = 0;
    for (const PlayerAdScoreCoefficient& coefficient : settings.coefficients) {
        totalWeight += coefficient.weight;
    }
    double score = 0;
    for (const PlayerAdScoreCoefficient& coefficient : settings.coefficients) {
        const double ratio = CalculateMetricRatio(coefficient, settings, impressionRevenue);
        // Terms are rounded before they are added. Weights 3 and 1 with ratios 0.5 and 1 give
        // 0.375, rounded to 0.38, plus 0.25: a score of 0.63 rather than 0.625.
        const double term = RoundTwoDecimals(ratio * (coefficient.weight / totalWeight));
        Log(fmt::format("CalculatePlayerAdScore - Metric: {0}, ratio: {1}, score: {2}", coefficient.metric, ratio,
                        term));
        score += term;
    }
    return score;
}

double PlayerAdScoreCalculator::CalculateMetricRatio(const PlayerAdScoreCoefficient& coefficient,
                                                     const PlayerAdScoreSettings& settings, double impressionRevenue)
{
    // Upper-cased first, so that the settings may spell a metric in either case.
    const std::string metric = ZRCore::Utils::TextEncoding::ToUpper(coefficient.metric);
    if (metric == "APR") {
        return InterstitialPlayRatio(coefficient.timeIntervalMs, settings.maxAdTimeCompensationMs);
    }
    if (metric == "RAPR") {
        return RewardedPlayRatio(coefficient.timeIntervalMs);
    }
    if (metric == "LARV") {
        return LoadedAdRelativeValue(impressionRevenue, coefficient.relativeWeight);
    }
    // An unknown metric adds nothing, yet its weight stays in the total and so pulls the score
    // down.
    return 0;
}

// Gives the share of recent time free of interstitials, with a handicap for young sessions. For a
// 600 s window, a 300 s cap, a 200 s session and 60 s of ads, compensation is min(400, 300) = 300
// and the interval min(600, 500) = 500, so the ratio is 1 - 360/500 = 0.28. Once the session is
// 600 s or longer, compensation is 0 and the ratio 1 - 60/600 = 0.9.
double PlayerAdScoreCalculator::InterstitialPlayRatio(std::int64_t window, std::int64_t cap)
{
    const std::int64_t now = Now();
    const std::vector<TimeEvent> timeline = AdEnvironment::GetTimeline();
    const std::int64_t pause = GetEventTotalDuration(timeline, TimeEventType::PAUSE, now - window, now);
    // The look-back is lengthened by the paused time, so that a pause does not use up the window.
    const std::int64_t ints = GetEventTotalDuration(timeline, TimeEventType::INTERSTITIAL, now - window - pause, now);
    const std::int64_t session = AdEnvironment::GetTotalSessionDuration();
    const std::int64_t compensation = session < window ? std::min(window - session, cap) : 0;
    const std::int64_t interval = std::min(window, cap + session);
    // Guards the division below; a zero window, or a zero cap with a session that has no length
    // yet, leads here.
    if (interval == 0) {
        Log("CalculatePlayerAdScore - window length: 0s, APR: 0");
        return 0;
    }
    // Ad time plus compensation can exceed the interval, so the result is held at 0 instead of
    // going negative.
    const double ratio = std::max(1.0 - static_cast<double>(ints + compensation) / static_cast<double>(interval), 0.0);
    Log(fmt::format("CalculatePlayerAdScore - APR: interval {}s, pause {}s, window {}s, ints {}s, compensation {}s, "
                    "total {}s, ratio {}",
                    interval / 1000, pause / 1000, (window + pause) / 1000, ints / 1000, compensation / 1000,
                    (ints + compensation) / 1000, ratio));
    return ratio;
}

// Same idea for rewarded ads, but without compensation: a short session simply shortens the
// interval. A 600 s window, a 300 s session and 60 s of rewarded ads give 1 - 60/300 = 0.8.
double PlayerAdScoreCalculator::RewardedPlayRatio(std::int64_t window)
{
    const std::int64_t now = Now();
    const std::vector<TimeEvent> timeline = AdEnvironment::GetTimeline();
    const std::int64_t pause = GetEventTotalDuration(timeline, TimeEventType::PAUSE, now - window, now);
    const std::int64_t rvs = GetEventTotalDuration(timeline, TimeEventType::REWARD, now - window - pause, now);
    const std::int64_t interval = std::min(window, AdEnvironment::GetTotalSessionDuration());
    if (interval == 0) {
        Log("CalculatePlayerAdScore - window length: 0s, RAPR: 0");
        return 0;
    }
    const double ratio = std::max(1.0 - static_cast<double>(rvs) / static_cast<double>(interval), 0.0);
    Log(fmt::format("CalculatePlayerAdScore - RAPR: interval {}s, rewarded {}s, ratio {}", interval / 1000, rvs / 1000,
                    ratio));
    return ratio;
}

double PlayerAdScoreCalculator::LoadedAdRelativeValue(double revenue, float relativeWeight)
{
    const int count = Ostrel::GetInt(BucketAds::TOTAL_INT_IMPRESSIONS_WATCHED, 0);
    const float total = Ostrel::GetFloat(BucketAds::TOTAL_INT_IMPRESSIONS_REVENUE, 0);
    // With no history there is no average to compare with, so the loaded ad gets the full ratio.
    if (count == 0) {
        return 1;
    }
    const float average = total / static_cast<float>(count);
    // Revenue at 0.8 of the average with a weight of 0.5 gives 0.4, and anything above 1 is cut to
    // 1. If the average is 0, positive revenue with a positive weight also ends at 1, while zero
    // revenue gives NaN, which the threshold check rejects.
    const double ratio = std::min(revenue / average * relativeWeight, 1.0);
    Log(fmt::format("CalculatePlayerAdScore - LARV: count {}, total {}, revenue {}, average {}, weight {}", count,
                    total, revenue, average, relativeWeight));
    return ratio;
}

// Sums how long events of one type overlap the span from `start` to `end`. For 100 to 200, an
// event from 80 to 130 adds 30 and one from 150 to 260 adds 50.
std::int64_t PlayerAdScoreCalculator::GetEventTotalDuration(const std::vector<TimeEvent>& timeline, TimeEventType type,
                                                            std::int64_t start, std::int64_t end)
{
    std::int64_t total = 0;
    for (auto record = timeline.rbegin(); record != timeline.rend(); ++record) {
        // Walking back from the newest record, the loop stops at the first that finished before
        // the span. This relies on the timeline being ordered by finish time; an out-of-order
        // record would hide the older ones behind it.
        if (record->finishTime < start) {
            break;
        }
        if (record->type == type && record->startTime <= end) {
            total += std::min(record->finishTime, end) - std::max(record->startTime, start);
        }
    }
    return total;
}

// The choice between the two.

AdsCoolDownManager::AdsCoolDownManager()
    : m_fixedAdsCoolDownSystem(std::make_unique<FixedAdsCoolDownSystem>()),
      m_metricAdaptiveAdsCoolDownSystem(std::make_unique<MetricAdaptiveAdsCoolDownSystem>())
{
    // A provisional choice, so that checks have a system to go to before remote settings arrive.
    // Both systems listen until the choice is final, so neither misses events in the meantime.
    m_coolDownSystem = WantsMetricAdaptive() ? static_cast<IAdsCoolDownSystem*>(m_metricAdaptiveAdsCoolDownSystem.get())
                                             : m_fixedAdsCoolDownSystem.get();
    if (AdSettingsSource::HasRemoteSettings()) {
        ChooseFromSettings();
    } else {
        ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Subscribe(this,
                                                                          &AdsCoolDownManager::ChooseFromSettings);
    }
}

AdsCoolDownManager::~AdsCoolDownManager()
{
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this, &AdsCoolDownManager::ChooseFromSettings);
}

// Without settings the answer is false, which selects fixed pacing.
bool AdsCoolDownManager::WantsMetricAdaptive()
{
    const std::shared_ptr<const AdSettingsView> view = AdSettingsSource::Current();
    return view && view->adSettings && view->adSettings->enableMetricAdaptiveAdSystem;
}

// Makes the final choice once, either from the constructor or at the first settings update. Later
// updates do not switch systems, because the one passed over has been disposed and no longer hears
// ad events.
void AdsCoolDownManager::ChooseFromSettings()
{
    if (m_chosen) {
        return;
    }
    m_chosen = true;
    if (WantsMetricAdaptive()) {
        m_coolDownSystem = m_metricAdaptiveAdsCoolDownSystem.get();
        m_fixedAdsCoolDownSystem->Dispose();
    } else {
        m_coolDownSystem = m_fixedAdsCoolDownSystem.get();
        m_metricAdaptiveAdsCoolDownSystem->Dispose();
    }
    ZRGameSettings::GameSettingsEvents::GameSettingsUpdated.Unsubscribe(this, &AdsCoolDownManager::ChooseFromSettings);
}

// Until ChooseFromSettings has run, this reflects the provisional choice and may still change.
bool AdsCoolDownManager::IsMetricAdaptive() const
{
    return m_coolDownSystem == m_metricAdaptiveAdsCoolDownSystem.get();
}

bool AdsCoolDownManager::CanShowInterstitialAtLocation(const std::string& location, bool isConsecutiveAd,
                                                       std::optional<std::string>& rejectionCause,
                                                       bool& canShowAdBreakPopup, double impressionRevenue,
                                                       bool isProviderNoFill, bool skipCoolDown)
{
    // The two out-parameters and `isConsecutiveAd` stand in a different order in the two
    // signatures, so keep that in mind when changing either.
    return m_coolDownSystem->CheckIntLocationAndCoolDown(location, canShowAdBreakPopup, rejectionCause, isConsecutiveAd,
                                                         impressionRevenue, isProviderNoFill, skipCoolDown);
}

} // namespace ZRAds::Ads
