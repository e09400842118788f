#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZRAds::Ads {

/// The advertising sections of the remote settings document, read into records. A section the document lacks
/// stays empty, which every reader takes as "feature off" or its stated fallback.
struct InterstitialLocationSetting {
    std::string location;
    bool canShow = false;
    std::int64_t cooldown = 0;
    float probability = 0;
    bool enableAdBreakPopup = false;
    std::optional<std::vector<float>> impressionsThreshold;
    std::optional<std::vector<float>> noFillImpressionsThreshold;
};

struct PlayerAdScoreCoefficient {
    std::string metric;
    float weight = 0;
    float relativeWeight = 0;
    std::int64_t timeIntervalMs = 0;
};

struct PlayerAdScoreSettings {
    std::int64_t maxAdTimeCompensationMs = 0;
    float noFillThresholdScaleFactor = 0;
    std::vector<PlayerAdScoreCoefficient> coefficients;
};

struct SplashInterstitialSettings {
    int startShowingAfterBoots = 0;
    int showEveryXBoots = 0;
};

struct RewardAdBlockerSettings {
    bool enabled = false;
    int duration = 0;
    int overtimeToKill = 0;
    int retryInterval = 0;
};

/// The ad-break pop-up's offer: what it pays for an interstitial or a rewarded ad, and its waits in milliseconds.
struct AdBreakPopupSettings {
    bool enableRVOption = false;
    bool enableCollectButton = false;
    bool noRewardOffered = false;
    int minRewardAmountInt = 0;
    int minRewardAmountRV = 0;
    int backgroundTransparency = 0;
    float rewardPercentageInt = 0;
    float rewardPercentageRV = 0;
    std::string backgroundColorHexCode;
    std::int64_t autoplayIntAfterMs = 0;
    std::int64_t delayUntilNoThanksMs = 0;
};

struct AdSettings {
    bool enableMetricAdaptiveAdSystem = false;
    int interstitialStartDelay = 0;
    int firstTimeInterstitialStartDelay = 0;
    int interstitialGlobalCoolDown = 0;
    int rewardAdInterstitialCooldown = 0;
    bool enableDoubleIntSystem = false;
    bool enablePlaygap = false;
    std::int64_t mediatorJsonMaxCount = 0;
    std::optional<std::vector<InterstitialLocationSetting>> interstitialLocationSettings;
    std::optional<PlayerAdScoreSettings> playerAdScore;
    std::optional<SplashInterstitialSettings> splashInterstitialSettings;
    RewardAdBlockerSettings rewardAdBlockerSettings;
    std::optional<AdBreakPopupSettings> adBreakPopupSettings;
    bool shiftBannerCloseButtonPosition = false;
};

struct AdPlacementProviderWaterfall {
    std::optional<std::vector<std::string>> interstitial;
    std::optional<std::vector<std::string>> reward;
    std::optional<std::vector<std::string>> banner;
    std::optional<std::vector<std::string>> native;
};

/// The mediation service's keys: its application key, the ad-quality switch, and the bidding service's key with
/// its slot keys per ad type. An empty key is one the document does not give.
struct MediationSettings {
    std::string appKeyAndroid;
    bool adQuality = false;
    std::string biddingAppKey;
    std::string interstitialKey;
    std::string rewardKey;
    std::string bannerKey;
};

/// The view of one settings document that the ad layer reads.
struct AdSettingsView {
    std::optional<AdSettings> adSettings;
    std::optional<AdPlacementProviderWaterfall> adPlacementProviderWaterfall;
    std::optional<MediationSettings> mediation;
    bool simulationMode = false;

    /// Reads the ad sections of a whole settings document; sections that are absent or not objects stay empty.
    static AdSettingsView FromDocument(const nlohmann::json& document);
};

/// Where the ad layer finds the settings in force. Read at every use and never kept: the settings service replaces
/// the document whole when a fresh one arrives.
class AdSettingsSource final {
public:
    using Provider = std::function<std::shared_ptr<const AdSettingsView>()>;

    /// The view in force, or none when no settings are known: the settings service's own unless a provider is set.
    static std::shared_ptr<const AdSettingsView> Current();
    static void SetProvider(Provider provider);
    /// Whether settings from the back end (not only built-in ones) are in force.
    static bool HasRemoteSettings();
    static void SetHasRemoteSettings(bool hasRemote);
};

} // namespace ZRAds::Ads
