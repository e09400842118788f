#pragma once

#include "monetisation/ads/ad_environment.h"
#include "monetisation/ads/ad_settings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRAds::Ads {

struct CoreMediatorImpressionData;

enum class AdScoreMetric { APR = 0, RAPR = 1, LARV = 2 };

/// One set of pacing rules: may an interstitial show at a location now, and does the location want the ad-break
/// pop-up first. A refusal always names its cause.
class IAdsCoolDownSystem {
public:
    virtual ~IAdsCoolDownSystem() = default;
    virtual bool CheckIntLocationAndCoolDown(const std::string& location, bool& canShowAdBreakPopup,
                                             std::optional<std::string>& rejectionCause, bool isConsecutiveAd,
                                             double impressionRevenue, bool isProviderNoFill, bool skipCooldown) = 0;
    /// Detaches the system's listeners.
    virtual void Dispose() = 0;
};

/// Start delays after launch, a cool-down after rewarded ads, one between interstitials and one per location. The
/// stamps live in memory only: a new process starts with no cool-down but the start delays.
class FixedAdsCoolDownSystem final : public IAdsCoolDownSystem {
public:
    FixedAdsCoolDownSystem();
    ~FixedAdsCoolDownSystem() override;

    bool CheckIntLocationAndCoolDown(const std::string& location, bool& canShowAdBreakPopup,
                                     std::optional<std::string>& rejectionCause, bool isConsecutiveAd,
                                     double impressionRevenue, bool isProviderNoFill, bool skipCooldown) override;
    void Dispose() override;

private:
    bool IsIntCoolDownOver(const AdSettings& settings, bool isConsecutiveAd, std::optional<std::string>& cause);
    void HandleRewardAdShown(const std::string& location);
    void HandleInterstitialShown(const std::string& location);

    std::int64_t m_timeSinceLastRewardAd = 0;
    std::int64_t m_timeSinceLastInterstitial = 0;
    std::map<std::string, std::int64_t> m_timeSinceLastInterstitialAtLocation;
    bool m_listening = false;
};

/// Compares a player ad score (how little of the recent play went to ads, and how valuable the loaded ad is) with a
/// threshold per location that rises with every location reached in the process.
class MetricAdaptiveAdsCoolDownSystem final : public IAdsCoolDownSystem {
public:
    MetricAdaptiveAdsCoolDownSystem();
    ~MetricAdaptiveAdsCoolDownSystem() override;

    bool CheckIntLocationAndCoolDown(const std::string& location, bool& canShowAdBreakPopup,
                                     std::optional<std::string>& rejectionCause, bool isConsecutiveAd,
                                     double impressionRevenue, bool isProviderNoFill, bool skipCooldown) override;
    void Dispose() override;
    int GetNumIntLocationsReached() const { return m_numIntLocationsReached; }

private:
    bool IsPlayerAdScoreAboveThreshold(double score, const InterstitialLocationSetting& entry,
                                       float noFillThresholdScaleFactor, bool isProviderNoFill,
                                       const std::string& location);
    void HandleRevenuePaid(const CoreMediatorImpressionData& impression);

    int m_numIntLocationsReached = 0;
    bool m_listening = false;
};

/// The player ad score: a weighted sum of metric ratios, each term rounded to two decimals.
class PlayerAdScoreCalculator final {
public:
    static double CalculatePlayerAdScore(const PlayerAdScoreSettings& settings, double impressionRevenue);
    static double CalculateMetricRatio(const PlayerAdScoreCoefficient& coefficient,
                                       const PlayerAdScoreSettings& settings, double impressionRevenue);
    /// The interstitial play ratio over a window of `window` ms, a short session compensated up to `cap` ms.
    static double InterstitialPlayRatio(std::int64_t window, std::int64_t cap);
    static double RewardedPlayRatio(std::int64_t window);
    static double LoadedAdRelativeValue(double revenue, float relativeWeight);
    /// Milliseconds of the type within [start, end], walking the timeline from its newest record.
    static std::int64_t GetEventTotalDuration(const std::vector<TimeEvent>& timeline, TimeEventType type,
                                              std::int64_t start, std::int64_t end);
};

/// Owns both rule sets and puts one in force, chosen once from the settings.
class AdsCoolDownManager final {
public:
    AdsCoolDownManager();
    ~AdsCoolDownManager();

    bool CanShowInterstitialAtLocation(const std::string& location, bool isConsecutiveAd,
                                       std::optional<std::string>& rejectionCause, bool& canShowAdBreakPopup,
                                       double impressionRevenue, bool isProviderNoFill, bool skipCoolDown);
    bool IsMetricAdaptive() const;
    /// The live choice: runs once, at once when remote settings are in, else at the first settings update.
    void ChooseFromSettings();

private:
    static bool WantsMetricAdaptive();

    std::unique_ptr<FixedAdsCoolDownSystem> m_fixedAdsCoolDownSystem;
    std::unique_ptr<MetricAdaptiveAdsCoolDownSystem> m_metricAdaptiveAdsCoolDownSystem;
    IAdsCoolDownSystem* m_coolDownSystem = nullptr;
    bool m_chosen = false;
};

} // namespace ZRAds::Ads
