/*
 * Holds the settings as plain records, one struct per topic, and gathers them in a single class of
 * shared pointers. A reader takes the view, tests the section pointer it needs, then reads plain
 * values from it. Optional strings and lists keep a missing value apart from an empty one, while
 * numbers and flags fall back to 0 or false. Because sections are shared, a reader that keeps one
 * can go on using it after a newer view has taken over. The fallback type adds no data, so its
 * sections stay null.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The back-end-neutral settings view that the service modules read: a snapshot of plain section records. A section
// of an existing view is there unless its text says otherwise; its values are 0, false or none when the document
// lacks them.
namespace ZRGameSettings {

// Two kinds of "nothing" are possible: an optional with no value means the list is missing, while
// one that holds an empty vector means the list is there with no entries. Test the optional before
// reading the vector.
template <class T>
using Values = std::optional<std::vector<T>>;
using Text = std::optional<std::string>;

struct AdsInterstitialLocation {
    Text Location;
    bool CanShow = false;
    std::int64_t Cooldown = 0;
    float Probability = 0;
    bool EnableAdBreakPopup = false;
    // The two lists are separate optionals, so one can be present while the other is none, and
    // nothing ties their lengths together. Check each before indexing.
    Values<float> ImpressionsThreshold, NoFillImpressionsThreshold;
};

struct AdsInterstitialSplashSettings {
    std::int32_t StartShowingAfterBoots = 0, ShowEveryXBoots = 0;
};

struct AdsInterstitial {
    std::int32_t StartDelay = 0, GlobalCooldown = 0, StartDelayFirst = 0;
    // A plain vector rather than Values, so a missing list and an empty one look the same here and
    // a loop needs no test first.
    std::vector<AdsInterstitialLocation> Locations;
    // Null in a freshly built record, so test it before reading the boot counts.
    std::shared_ptr<AdsInterstitialSplashSettings> SplashSettings;
    bool EnableDoubleIntSystem = false;
};

struct AdsRewardAdBlockerSettings {
    bool Enabled = false;
    std::int64_t Duration = 0, OvertimeToKill = 0, RetryInterval = 0;
};

struct AdsRewardAds {
    std::int32_t InterstitialCoolDown = 0;
    std::shared_ptr<AdsRewardAdBlockerSettings> BlockerSettings;
};

struct AdsBreakPopup {
    std::int32_t MinRewardAmountInt = 0, MinRewardAmountRV = 0, BackgroundTransparency = 0;
    float RewardPercentageInt = 0, RewardPercentageRV = 0;
    bool EnableRVOption = false, NoRewardOffered = false;
    // The Ms suffix gives the unit: 1500 is one and a half seconds.
    std::int64_t AutoplayIntAfterMs = 0, DelayUntilNoThanksMs = 0;
    bool EnableCollectButton = false;
    Text BackgroundColorHexCode;
};

struct AdsPlacementProviderWaterfall {
    // Five independent optionals: a provider list for one ad format says nothing about whether the
    // others are present.
    Values<std::string> Interstitial, Playable, Reward, Banner, Native;
};

struct AdsScoreCoeficient {
    Text Metric;
    float Weight = 0, RelativeWeight = 0;
    std::int64_t TimeInterval = 0;
};

struct AdsPlayerAdScore {
    std::int64_t MaxAdTimeCompensationMs = 0;
    float NoFillThresholdScaleFactor = 0;
    std::vector<AdsScoreCoeficient> Coefficients;
};

struct Ads {
    /// These five are none when the document has no advertising settings.
    std::shared_ptr<AdsInterstitial> Interstitials;
    std::shared_ptr<AdsRewardAds> RewardAds;
    std::shared_ptr<AdsBreakPopup> BreakPopup;
    std::shared_ptr<AdsPlacementProviderWaterfall> PlacementProviderWaterfall;
    std::shared_ptr<AdsPlayerAdScore> PlayerAdScore;
    // These flags and the count lie directly in the record, so without advertising settings they
    // read as false and 0, where the five pointers above read as null.
    bool EnableMetricAdaptiveAdSystem = false;
    std::int64_t MediatorJsonMaxCount = 0;
    bool ShiftBannerCloseButtonPosition = false, EnablePlaygap = false;
};

struct AdsIronsourceAPSPlatform {
    Text AppKey, InterstitialKey, RewardKey, BannerKey;
};

struct AdsIronsourceAPSSettings {
    // Each platform has its own pointer, null by default. A reader for one platform must test that
    // pointer even when the other is filled.
    std::shared_ptr<AdsIronsourceAPSPlatform> IOS, Android;
};

struct AdMediatorIronsource {
    std::shared_ptr<AdsIronsourceAPSSettings> APS;
    Text AppKeyIos, AppKeyAndroid, AppKeyChina;
    bool AdQuality = false;
};

struct AdsMAXPlatformAdUnity {
    Text AdUnit;
    bool Enabled = false;
};

struct AdsMAXWaterfallPlatform {
    std::vector<AdsMAXPlatformAdUnity> Interstitial, Reward, Banner;
};

struct AdsMAXWaterfallData {
    bool EnableMultipleWaterfalls = false, EnableWaterfallsShuffle = false;
    std::shared_ptr<AdsMAXWaterfallPlatform> IOS, Android;
};

struct AdsMediatorMAX {
    /// None without the document's waterfall data.
    std::shared_ptr<AdsMAXWaterfallData> WaterfallData;
};

struct AdsMediatorMerrow {
    Text AppIdAndroid, AppIdIOS;
    std::int64_t BannerRefreshTimeInMs = 0, RetryBannerAdsRequestTimeAfterLostBidInMs = 0;
};

struct Audio {
    bool EnableMusic = false, EnableSFX = false;
};

struct Analytics {
    std::int32_t CountToSend = 0;
    Text ApiEndPoint;
    bool DebugMode = false;
};

struct AppsFlyerCustomEvents {
    Text EventName;
    bool Enabled = false;
    Values<std::int32_t> EventValues;
};

struct AppsFlyer {
    std::vector<AppsFlyerCustomEvents> CustomEvents;
    std::int32_t SystemDisableAfterHours = 0, AttributionWindow = 0;
    Text ConversionMethod;
    Values<float> ConversionTable;
    // The numeric and the string table are separate optionals. Either, both or neither may be
    // present, so a reader has to decide which one it wants and test it.
    Values<std::string> ConversionTableWithStrings;
    bool SendConversionData = false, SendRevenueData = false;
    std::int32_t IdleThresholdSeconds = 0;
};

struct ForceConnectionPopup {
    std::int32_t ShowAfterXBoots = 0, ShowAfterXSessions = 0, ShowAfterXGames = 0;
    bool Enabled = false;
};

// The field has the same name as its type, which hides the type inside this struct. The word
// struct in the declaration makes the name mean the type again; keep it when editing. The sections
// below that share their type's name do the same.
struct Connectivity {
    /// None without the document's connection settings.
    std::shared_ptr<struct ForceConnectionPopup> ForceConnectionPopup;
};

struct GameCore {
    std::int64_t TimeoutOnSubsequentBoots = 0;
    bool EnableBankAnalytics = false, ShowNoAds = false;
};

struct GDPR {
    bool Enabled = false;
    Values<std::string> EuCountries;
    Text PrivacyPolicyLink;
};

struct IDFA {
    bool Enabled = false, SoftForceAccept = false, ShowSoftMessage = false, UseOstrelStyleOnSoft = false,
         ShowOnOldOS = false;
};

struct UserConsentForms {
    // Unlike the other nested records, these two start as real objects with default values, so a
    // fresh UserConsentForms can be read without a null test and gives Enabled as false. Each
    // instance gets its own pair, since the initialisers run per construction.
    std::shared_ptr<struct GDPR> GDPR = std::make_shared<struct GDPR>();
    std::shared_ptr<struct IDFA> IDFA = std::make_shared<struct IDFA>();
};

struct PushNotificationsMessage {
    std::int64_t TimeMS = 0;
    Text Title, Message, MessageId;
};

struct PushNotifications {
    /// None without the document's notification settings.
    Values<PushNotificationsMessage> Messages;
    bool RegisterForNotifications = false;
    std::int32_t BootsRequired = 0, SessionsRequired = 0, PlaysRequired = 0;
};

struct Rating {
    bool Enabled = false, Native = false;
    std::int32_t RatingReviewThreshold = 0, ShowAfterXGames = 0;
    Text AppstoreAndroidURL, AppstoreIOSURL;
};

struct Survey {
    bool Enabled = false;
    Text SurveyUrl;
    std::int32_t TimesToShowSurvey = 0, FirstShowAfterXBoots = 0, FirstShowAfterXGames = 0, LoopShowAfterXBoots = 0,
                 LoopShowAfterXGames = 0;
};

struct Huq {
    bool Enabled = false;
    Values<std::string> HuqCountries;
};

struct XPromo {
    Text PrivacyURL;
    std::int32_t TestingAdsResetTime = 0, SystemMemorySize = 0;
    Text SystemVersion, AppstoreWebsiteUserAgent;
    bool InterstitialNoFillAllowed = false, RewardNoFillAllowed = false, OnlyNoFillMode = false, SimulationMode = false,
         Enable = false, EnableLowEndDeviceSupportTest = false;
    float TestingAdProbabilityMargin = 0, TestingAdExclusiveProbability = 0;
    bool UseAdExclusiveFlag = false;
    std::int64_t NoFillCooldown = 0, PredictRequestTimer = 0;
};

/// The 15 sections. A view never changes once built; a newer one replaces it whole.
class GameSettings {
public:
    // Virtual so that a derived view with data of its own can be destroyed through a pointer to
    // this class.
    virtual ~GameSettings() = default;

    // Each pointer is null until whoever builds the view fills it. The view is handed out as a
    // pointer to const, but that const does not reach through these pointers: the compiler would
    // let a reader change a section that other readers share. Treat the sections as read-only once
    // the view is built.
    std::shared_ptr<struct Ads> Ads;
    std::shared_ptr<AdMediatorIronsource> AdSettingsIronSource;
    std::shared_ptr<struct AdsMediatorMAX> AdsMediatorMAX;
    std::shared_ptr<struct AdsMediatorMerrow> AdsMediatorMerrow;
    std::shared_ptr<struct Audio> Audio;
    std::shared_ptr<struct Analytics> Analytics;
    std::shared_ptr<struct AppsFlyer> AppsFlyer;
    std::shared_ptr<struct Connectivity> Connectivity;
    std::shared_ptr<struct GameCore> GameCore;
    std::shared_ptr<struct UserConsentForms> UserConsentForms;
    std::shared_ptr<struct PushNotifications> PushNotifications;
    std::shared_ptr<struct Rating> Rating;
    std::shared_ptr<struct Survey> Survey;
    std::shared_ptr<struct Huq> Huq;
    std::shared_ptr<struct XPromo> XPromo;
};

/// What every read gives without a settings provider: all 15 sections none.
class FallbackSettings final : public GameSettings {};

} // namespace ZRGameSettings
