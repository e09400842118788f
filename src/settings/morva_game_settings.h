/*
 * Gives each section of the settings document a typed record whose initializers hold the values in
 * force until the document supplies others. MorvaGameSettings is the root and owns its sections,
 * which own their subsections in turn, so destroying the root frees the whole tree and leaves any
 * raw pointer into it dangling. Each concrete record overrides AddMappings, the hook for its key
 * table. Readers walk down from the root and must test each pointer or optional before following
 * it.
 */
#pragma once

#include "core/server_object/server_object_base.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The remote settings document: the back-end object of type "game" cached under the id "settings", a tree of
// section records. Key names, nesting and types are the wire format shared with the back end. A section that is
// none was absent from the document; a value absent from a present section keeps its record default.
namespace ZRMorva {

using ZRServer::Requests::ServerObjectBase;
using Text = std::optional<std::string>;
// Two kinds of nothing: a disengaged optional means no list was given, an engaged empty vector
// means the list has no entries. Dereferencing the disengaged one is undefined behaviour, so test
// it before looping.
template <class T>
using Array = std::optional<std::vector<T>>;
// Elements sit behind unique_ptr, so a record keeps its address when the vector grows, and the
// list can be moved but not copied. The type also permits null elements.
template <class T>
using RecordArray = std::optional<std::vector<std::unique_ptr<T>>>;

/// A record of the document: a server object with its own key table.
class SettingsRecord : public ServerObjectBase {};

// Advertising.

class AdBreakPopupSettings final : public SettingsRecord {
public:
    // Each name in a comma list needs its own initializer; one added without "= 0" would be left
    // indeterminate.
    std::int32_t minRewardAmountInt = 0, minRewardAmountRV = 0, backgroundTransparency = 0;
    float rewardPercentageInt = 0, rewardPercentageRV = 0;
    bool enableRVOption = false, noRewardOffered = false;
    std::int64_t autoplayIntAfterMs = 0, delayUntilNoThanksMs = 0;
    bool enableCollectButton = false;
    Text backgroundColorHexCode;

protected:
    // Being virtual, this override is reached only once the object is constructed: a call made
    // from a base class constructor would run the base's version instead.
    void AddMappings() override;
};

class SplashInterstitialSettings final : public SettingsRecord {
public:
    // Zero is what a present section holds when the key is missing, so a reader that divides by
    // showEveryXBoots has to rule out zero first.
    std::int32_t startShowingAfterBoots = 0, showEveryXBoots = 0;

protected:
    void AddMappings() override;
};

class InterstitialLocation final : public SettingsRecord {
public:
    Text location;
    // A location that sends only its name ends up with canShow false and probability 0, so both
    // have to be sent to get anything else.
    bool canShow = false;
    std::int64_t cooldown = 0;
    float probability = 0;
    bool enableAdBreakPopup = false;
    // Two separate optionals: one list may be given without the other, and their lengths are not
    // tied together.
    Array<float> impressionsThreshold, noFillImpressionsThreshold;

protected:
    void AddMappings() override;
};

class Coefficient final : public SettingsRecord {
public:
    Text metric;
    float weight = 0, relativeWeight = 0;
    std::int64_t timeIntervalMs = 0;

protected:
    void AddMappings() override;
};

class PlayerAdScore final : public SettingsRecord {
public:
    std::int64_t maxAdTimeCompensationMs = 0;
    float noFillThresholdScaleFactor = 0;
    RecordArray<Coefficient> coefficients;

protected:
    void AddMappings() override;
};

class RewardAdBlockerSettings final : public SettingsRecord {
public:
    bool enabled = false;
    // Unlike the Ms fields elsewhere, these names carry no unit; settle it with the back end
    // before comparing them with a clock.
    std::int64_t duration = 0, overtimeToKill = 0, retryInterval = 0;

protected:
    void AddMappings() override;
};

class Waterfall final : public SettingsRecord {
public:
    Text adUnit;
    bool enable = false;

protected:
    void AddMappings() override;
};

class AdTypes final : public SettingsRecord {
public:
    // The three lists are independently optional, and the vectors keep their entries in order.
    // Each entry has its own enable flag, which starts false, so a listed entry is not necessarily
    // an enabled one.
    RecordArray<Waterfall> interstitial, reward, banner;

protected:
    void AddMappings() override;
};

class WaterfallDataSettings final : public SettingsRecord {
public:
    // Both platform branches share one shape and either may be null, even when the other is
    // filled.
    std::unique_ptr<AdTypes> ios, android;
    bool enableMultipleWaterfalls = false, enableWaterfallsShuffle = false;

protected:
    void AddMappings() override;
};

class AdSettings final : public SettingsRecord {
public:
    RecordArray<InterstitialLocation> interstitialLocationSettings;
    std::unique_ptr<PlayerAdScore> playerAdScore;
    std::unique_ptr<RewardAdBlockerSettings> rewardAdBlockerSettings;
    std::unique_ptr<WaterfallDataSettings> waterfallDataSettings;
    std::unique_ptr<SplashInterstitialSettings> splashInterstitialSettings;
    std::unique_ptr<AdBreakPopupSettings> adBreakPopupSettings;
    bool enableDoubleIntSystem = false, enableMetricAdaptiveAdSystem = false, rectangularBannersEnabled = false;
    // Regular banners default to on, unlike the other switches in this section. That default
    // exists only when the section does: with a null adSettings there is no flag to read.
    bool regularBannersEnabled = true, useMainWaterfallOnly = false;
    // This group mixes durations with a count, mediatorJsonMaxCount, and only
    // interstitialNoFillCooldownTimeMs names its unit.
    std::int64_t bannerCountUpTime = 0, firstTimeInterstitialStartDelay = 0, interstitialGlobalCoolDown = 0,
                 interstitialStartDelay = 0, rewardAdInterstitialCooldown = 0, interstitialNoFillCooldownTimeMs = 0,
                 mediatorJsonMaxCount = 0;
    bool shiftBannerCloseButtonPosition = false, enablePlaygap = false;

protected:
    void AddMappings() override;
};

class AdPlacementProviderWaterfall final : public SettingsRecord {
public:
    // Entries are plain strings, not Waterfall records, so they carry no enable flag of their own.
    Array<std::string> interstitial, playable, reward, banner, native;

protected:
    void AddMappings() override;
};

class AdIds final : public SettingsRecord {
public:
    Text appKey, interstitialKey, rewardKey, bannerKey;

protected:
    void AddMappings() override;
};

class AmazonSettings final : public SettingsRecord {
public:
    std::unique_ptr<AdIds> appIos, appAndroid;

protected:
    void AddMappings() override;
};

class AdSettingsIronSource final : public SettingsRecord {
public:
    Text appKeyIos, appKeyAndroid, appKeyChina;
    bool adQuality = false;
    std::unique_ptr<AmazonSettings> amazonSettings;

protected:
    void AddMappings() override;
};

class AdSettingsMerrow final : public SettingsRecord {
public:
    Text appIdAndroid, appIdiOS;
    // A 32-bit millisecond value tops out at 2,147,483,647, roughly 24.8 days; widen before adding
    // it to a 64-bit time.
    std::int32_t bannerRefreshTimeInMS = 0, retryBannerAdsRequestTimeAfterLostBid = 0;

protected:
    void AddMappings() override;
};

// Service modules.

class AudioSettings final : public SettingsRecord {
public:
    bool enableMusic = false, enableSFX = false;

protected:
    void AddMappings() override;
};

class FirehoseSettings final : public SettingsRecord {
public:
    bool enabled = false;
    std::int32_t countToSend = 0;
    Text apiEndPoint;
    bool debugMode = false;

protected:
    void AddMappings() override;
};

class CustomEventSettings final : public SettingsRecord {
public:
    Text eventName;
    bool enabled = false;
    Array<std::int32_t> eventValues;

protected:
    void AddMappings() override;
};

class AppsFlyerAttributionSettings final : public SettingsRecord {
public:
    std::int32_t systemDisableAfterHours = 0, attributionWindow = 0;
    Text conversionMethod;
    // The table can come as numbers, as strings, as both or as neither; the types do not make the
    // two forms exclusive.
    Array<float> conversionTable;
    Array<std::string> conversionTableWithStrings;
    float averageRVAdRevenue = 0, averageIntAdRevenue = 0;
    bool sendDataToAppsFlyer = false;
    RecordArray<CustomEventSettings> customEventSettings;
    bool sendRevenueToAppsFlyer = false;
    std::int32_t idleThresholdSeconds = 0;

protected:
    void AddMappings() override;
};

class GDPR final : public SettingsRecord {
public:
    // A constructor can override the initializers below, so this header alone does not settle what
    // a fresh record holds. No other SettingsRecord here declares one.
    GDPR();
    bool enabled = false;
    Array<std::string> euCountries;
    Text privacyPolicyLink;

protected:
    void AddMappings() override;
};

class ZRIDFASettings final : public SettingsRecord {
public:
    // Five of the six flags start true, so a section sent with no keys is enabled and shows its
    // soft message. Only delayGDPRshow starts false.
    bool delayGDPRshow = false, enabled = true, softForceAccept = true, showSoftMessage = true,
         useOstrelStyleOnSoft = true, showOnOldOS = true;

protected:
    void AddMappings() override;
};

class ForceConnectionSettings final : public SettingsRecord {
public:
    std::int32_t showAfterXBoots = 0, showAfterXSessions = 0, showAfterXGames = 0;
    bool enabled = false;

protected:
    void AddMappings() override;
};

class GameCoreSettings final : public SettingsRecord {
public:
    // Non-zero default: a section without this key yields 1000, and a zero has to be sent
    // explicitly.
    std::int64_t timeoutOnSubsequentBoots = 1000;
    bool enableBankAnalytics = false, showNoAds = false;

protected:
    void AddMappings() override;
};

class Links final : public SettingsRecord {
public:
    Text appstoreIOSURL, appstoreAndroidURL, publishingLink, publishingBannerURI;

protected:
    void AddMappings() override;
};

class MarketSettings final : public SettingsRecord {
public:
    Text noAdsClientID, noAdsCloseBannerClientID;
    bool notMorvaReceiptValidation = false;

protected:
    void AddMappings() override;
};

class MutationHistorySettings final : public SettingsRecord {
public:
    std::int32_t defaultTimeOut = 10, defaultPositiveMutationsCount = 10;

protected:
    void AddMappings() override;
};

class PushNotificationSettings final : public SettingsRecord {
public:
    bool registerForNotifications = false;
    std::int32_t bootsRequired = 0, sessionsRequired = 0, playsRequired = 0;

protected:
    void AddMappings() override;
};

class PushNotificationInfo final : public SettingsRecord {
public:
    // Kept in 64 bits; narrowing to 32 would overflow for spans beyond about 24.8 days.
    std::int64_t timeInMilliSeconds = 0;
    Text title, message, messageId;

protected:
    void AddMappings() override;
};

class RatingsSettings final : public SettingsRecord {
public:
    bool enabled = false, native = false;
    // The boot document already carries this section with enabled false, so a non-null pointer
    // does not mean ratings are on; read the flag.
    std::int32_t ratingReviewThreshold = 4, showAfterXGames = 2;

protected:
    void AddMappings() override;
};

class SubscriptionSettings final : public SettingsRecord {
public:
    Text subscriptionProductClientIDWeekly, subscriptionProductClientIDMonthly, subscriptionInventoryItemClientID;
    bool subscriptionEnabledIOS = false, subscriptionEnabledAndroid = false;
    // Two sets of three counters with matching names, one for the first showing and one for the
    // repeats. Keep them in step when adding a counter.
    std::int32_t firstShowAfterXBoots = 0, firstShowAfterXBootsThisVersion = 0, firstShowAfterXGames = 0,
                 loopShowAfterXBoots = 0, loopShowAfterXBootsThisVersion = 0, loopShowAfterXGames = 0;
    Text privacyAndTermsLink;
    std::int32_t trialPeriodLength = 0;
    Text subscriptionLink;

protected:
    void AddMappings() override;
};

class WebImageSettings final : public SettingsRecord {
public:
    std::int64_t imageCacheTimeout = 0;

protected:
    void AddMappings() override;
};

class CrossPromotionSettings final : public SettingsRecord {
public:
    std::int64_t maxAdDownloadTime = 0, ambientImageBackupDisplayTime = 0;
    bool noAdsGivesBootAds = false;
    std::int64_t videoCacheExpireTime = 0;

protected:
    void AddMappings() override;
};

class XPromoSettings final : public SettingsRecord {
public:
    // A plain string, not Text, so an absent key and an empty value look the same; test with
    // empty().
    std::string privacyURL;
    std::int32_t testingAdsResetTime = 0, systemMemorySize = 0;
    Text systemVersion, appstoreWebsiteUserAgent;
    bool interstitialNoFillAllowed = false, rewardNoFillAllowed = false, onlyNoFillMode = false, simulationMode = false,
         enableXPromo = false, enableLowEndDeviceSupportTest = false;
    float testingAdProbabilityMargin = 0, testingAdExclusiveProbability = 0;
    bool useAdExclusiveFlag = false;
    std::int64_t xPromoNoFillCooldown = 0, xPromoPredictRequestTimer = 0;

protected:
    void AddMappings() override;
};

class HuqSettings final : public SettingsRecord {
public:
    Array<std::string> huqCountries;
    bool initialiseHuqSDK = false;

protected:
    void AddMappings() override;
};

class SurveyGameSettings final : public SettingsRecord {
public:
    bool enabled = false;
    Text surveyUrl;
    std::int32_t timesToShowSurvey = 0, firstShowAfterXBoots = 0, firstShowAfterXGames = 0, loopShowAfterXBoots = 0,
                 loopShowAfterXGames = 0;

protected:
    void AddMappings() override;
};

// The game's own sections.

class ParoleLevelSequence final : public SettingsRecord {
public:
    // A missing key cannot be told from a sent 0 or false, so an entry without keys reads as level
    // 0, not guilty.
    std::int32_t paroleLevelID = 0;
    bool paroleIsGuilty = false;

protected:
    void AddMappings() override;
};

class RewardSettings final : public SettingsRecord {
public:
    std::int64_t startingReward = 0, scalingReward = 0;
    // A whole number, so in integer arithmetic multiply before dividing: 250 * 50 / 100 gives 125,
    // while 50 / 100 * 250 gives 0.
    std::int32_t paroleRewardPercent = 0;

protected:
    void AddMappings() override;
};

class PrizeBoxSettings final : public SettingsRecord {
public:
    std::int32_t giveKeyEveryX = 0;
    Array<std::int32_t> prizeOrder;
    std::int32_t repeatLastXPrizeOrder = 0;
    // Integers here, whereas the field of the same name in CosmeticSettings holds strings; the two
    // lists are not interchangeable.
    Array<std::int32_t> cosmeticUnlockOrder;
    Text adLocation;
    std::int64_t timeBeforeNoThanksAppears = 0;
    std::int32_t forceCosmeticAfterX = 0;
    bool enabled = false;
    std::int32_t repeatLastCosmeticUnlockOrder = 0;
    // Starts at 1, which leaves a product unchanged; a zero default would wipe out whatever it
    // multiplies.
    float prizeOrderScalar = 1.0f;

protected:
    void AddMappings() override;
};

class CosmeticSettings final : public SettingsRecord {
public:
    Array<std::string> cosmeticUnlockOrder;
    std::int32_t unlockEveryLevel = 3, timeBeforeMissOutShown = 1000;

protected:
    void AddMappings() override;
};

class ProgressRewardSettings final : public SettingsRecord {
public:
    std::int32_t progressTowardsRewardDefault = 0;
    // The list may be none, while progressTowardsRewardDefault always holds a number.
    Array<std::int32_t> progressTowardsRewardOverride;
    std::int64_t fillLerpTime = 0;
    bool isEnabled = false, useRewardAd = false;
    Text adLocation;
    std::int64_t timeBeforeNoThanksShown = 0, stillLockedContinueTime = 0;

protected:
    void AddMappings() override;
};

class GameplaySettings final : public SettingsRecord {
public:
    std::int32_t difficultyLoop = 0, specialCaseCoinMultiplier = 0, lineThickness = 0, doublesIgnoredBeforeTriple = 0;
    bool pickAgain = false, audioEnabled = false;
    // A float, unlike the 64-bit integer delays on the next line; do not assume they share a unit.
    float officeUpgradeNoThanksDelay = 0;
    std::int64_t timeBeforeNextButtonPulse = 0, timeBeforeNoThanksShown = 0, timeBeforeCollectShown = 0;
    RecordArray<ParoleLevelSequence> paroleLevelSequence;
    // A nested section needs its own null check: reading startingReward means testing
    // gameplaySettings, then rewards.
    std::unique_ptr<RewardSettings> rewards;
    std::int32_t chooseGuiltyDrawMode = 0;
    bool levelCompleteAdPersistsWhenIgnored = false;
    float gpuDrawingBrushSize = 0, gpuDrawingEraserSize = 0;
    std::int64_t ftueDrawTimeStageOne = 0, ftueDrawTimeStageTwo = 0;
    bool forcedFTUE = false, showNoAds = false;
    std::unique_ptr<PrizeBoxSettings> prizeBoxSettings;
    std::unique_ptr<CosmeticSettings> cosmeticSettings;
    std::unique_ptr<ProgressRewardSettings> progressRewardSettings;

protected:
    void AddMappings() override;
    // Not virtual, so the base class cannot dispatch to it; it runs only if code with access to
    // this class calls it by name.
    void GameplayAddMappings();
};

/// One upgrade's curves and offers; also the record the gameplay kit's upgrade registry takes.
class UpgradeSettings final : public SettingsRecord {
public:
    class Cost final : public SettingsRecord {
    public:
        // Two independent flags rather than one enum, so both false and both true are
        // representable.
        bool exponential = false, quadratic = false;
        std::int64_t initialValue = 0;
        float increaseValue = 0;
        // No real count is negative, so -1 stays distinct from a sent 0. Check the sign before
        // comparing it with a running count.
        std::int32_t numberOfUpgradesUnaffordableBeforeFreeOffer = -1;
        Text videoRewardAdLocation;
        std::int32_t gamesPlayedThisBootBeforeAdsOffered = 0;
        bool adPersistsWhenIgnored = false;
        std::int32_t attemptsWhilstAvailableBeforeUpgradeHint = -1;
        bool forceUpgradeOnHint = true;
        // Starts at 100, but the related switch freeUpgradeAfterUpgrading lives on the enclosing
        // UpgradeSettings and starts false.
        std::int32_t freeUpgradeAfterUpgradingChance = 100;

    protected:
        void AddMappings() override;
    };
    class Value final : public SettingsRecord {
    public:
        // Floats, where Cost keeps its initialValue as a 64-bit integer. A float holds every whole
        // number exactly only up to 16,777,216.
        float initialValue = 0, increaseValue = 0;
        bool exponential = false, quadratic = false;

    protected:
        void AddMappings() override;
    };
    class LevelCapSettings final : public SettingsRecord {
    public:
        bool isCapped = false, cappedInternal = false;
        // A section that sends only isCapped leaves this at 0, which makes the cap level 0.
        std::int32_t maxLevel = 0;

    protected:
        void AddMappings() override;
    };
    class DecaySettings final : public SettingsRecord {
    public:
        // Nothing in the types keeps minValue at or below maxValue, an order std::clamp requires.
        float minValue = 0, maxValue = 0, decay = 0;
        bool enabled = false;

    protected:
        void AddMappings() override;
    };

    Text costFormat, benefitFormat, upgradeName;
    // Each of the four parts can be null by itself, so having a cost does not imply having a
    // value.
    std::unique_ptr<Cost> cost;
    std::unique_ptr<Value> value;
    std::unique_ptr<LevelCapSettings> levelCapSettings;
    std::unique_ptr<DecaySettings> decaySettings;
    std::int64_t minTimeAway = 0, maxTimeAway = 0;
    bool freeUpgradeAfterUpgrading = false;
    // Sorts ahead of 0 and every positive order in ascending sequence, so an upgrade without the
    // key comes first.
    std::int32_t order = -1;

protected:
    void AddMappings() override;
};

class Upgrades final : public SettingsRecord {
public:
    std::unique_ptr<UpgradeSettings> officeUpgradeSettings;

protected:
    void AddMappings() override;
};

/// The settings document. A new one is the boot document: "default" A/B group, audio, consent and rating sections
/// with their defaults, every other section none.
class MorvaGameSettings final : public ZRServer::Requests::ServerObjectDocument {
public:
    // A raw character pointer: == between two such pointers compares addresses. Comparing it with
    // gameID compares the text, and a gameID of none is simply unequal.
    static constexpr const char* GAME_ID = "quillo";

    // The section pointers below have no initializers, so any that are set in a new document come
    // from this constructor.
    MorvaGameSettings();

    std::unique_ptr<GameplaySettings> gameplaySettings;
    std::unique_ptr<Upgrades> upgrades;
    Text gameID;
    // Always a string, never none, so it can be read without the test that gameID needs.
    std::string abGroup = "default";
    std::unique_ptr<AdPlacementProviderWaterfall> adPlacementProviderWaterfall;
    std::unique_ptr<AdSettings> adSettings;
    std::unique_ptr<AudioSettings> audioSettings;
    std::unique_ptr<CrossPromotionSettings> crossPromotionSettings;
    std::unique_ptr<FirehoseSettings> firehoseSettings;
    std::unique_ptr<ForceConnectionSettings> forceConnectionSettings;
    std::unique_ptr<GameCoreSettings> gameCoreSettings;
    std::unique_ptr<GDPR> gdpr;
    std::unique_ptr<ZRIDFASettings> idfaSettings;
    std::unique_ptr<Links> links;
    std::unique_ptr<MarketSettings> marketSettings;
    std::unique_ptr<MutationHistorySettings> mutationHistorySettings;
    // The one list among the sections; it is separate from pushNotificationSettings, and either
    // may be present alone.
    RecordArray<PushNotificationInfo> pushNotificationInfos;
    std::unique_ptr<PushNotificationSettings> pushNotificationSettings;
    std::unique_ptr<RatingsSettings> ratingsSettings;
    std::unique_ptr<SubscriptionSettings> subscriptionSettings;
    std::unique_ptr<WebImageSettings> webImageSettings;
    std::unique_ptr<AppsFlyerAttributionSettings> appsFlyerAttributionSettings;
    std::unique_ptr<XPromoSettings> xPromoSettings;
    std::unique_ptr<AdSettingsIronSource> adSettingsIronSource;
    std::unique_ptr<AdSettingsMerrow> adSettingsMerrow;
    std::unique_ptr<HuqSettings> huqSettings;
    std::unique_ptr<SurveyGameSettings> surveyGameSettings;

    /// Only a document of this game, and a newer one, replaces the cached one.
    bool IsNewer(const ServerObjectBase* cached) const override;

protected:
    void AddMappings() override;
    // Like GameplayAddMappings, an ordinary member outside virtual dispatch, so overriding
    // AddMappings does not by itself make it run.
    void ProjectAddMappings();
};

} // namespace ZRMorva
