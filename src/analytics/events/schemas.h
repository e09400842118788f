/*
 * Declares event objects that turn plain arguments into a name and a set of stored keys. Those
 * built directly on ClosedSchema take their data mainly in the constructor, and a few add setters
 * for optional details. The three built on OpenSchema can be default-constructed, filled step by
 * step and identified by a join key. AdSchema sits between ClosedSchema and several ad events and
 * gives them common setters and a level reading. Events with many inputs take a plain struct,
 * whose defaults decide what is sent for facts the caller leaves alone.
 */
#pragma once

#include "analytics/events/base_schema.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The catalogue: one class per analytics event, each fixing its name and the keys it sets beyond the envelope.
namespace ZRAnalytics::Analytics {

// A forward declaration is enough here because the header only takes a reference; the source file
// reads the fields and needs the full definition.
struct ParameterDefinition;

// Session and installation.

class SessionSchema final : public ClosedSchema {
public:
    // STARTED and ENDED lead to different keys, not just a different context text.
    enum class State { STARTED = 0, ENDED = 1 };
    explicit SessionSchema(State state);
};

// Takes no arguments: the event consists of its name and a fixed platform text.
class PlayerInstallSchema final : public ClosedSchema {
public:
    PlayerInstallSchema();
};

/// Device facts for "player_created"; the program's screen and the device profile fill them.
struct DeviceFactsForAnalytics {
    std::string installMode = "development", installName = "quillo", model = "desktop", os = "linux",
                processor = "x86_64";
    // Dots per inch; the default of 0 means unknown and makes the derived screen size 0 as well.
    float dpi = 0;
    // Width and height are in pixels, since dividing their diagonal by the dpi has to give inches.
    std::int32_t width = 0, height = 0, systemMemory = 0;
    // Empty means there is no id, and the event then omits the key.
    std::string attributionId;
    static DeviceFactsForAnalytics Current();
};

class PlayerCreatedSchema final : public ClosedSchema {
public:
    // The pointers may be null when the country or the segments are unknown, and an empty optional
    // means it is not known whether this is a reinstall.
    PlayerCreatedSchema(const std::string* countryCode, const std::vector<std::string>* segmentIds,
                        std::optional<bool> reinstall);
    // The form that does the work; use it when the device facts are already at hand. They are only
    // read during construction.
    PlayerCreatedSchema(const std::string* countryCode, const std::vector<std::string>* segmentIds,
                        std::optional<bool> reinstall, const DeviceFactsForAnalytics& facts);
    /// The diagonal in inches; 0 at a dpi of 0.
    static float ScreenSize(std::int32_t width, std::int32_t height, float dpi);
};

// Expects a value that is already hashed and sends it unchanged.
class AdvertisingIDSchema final : public ClosedSchema {
public:
    explicit AdvertisingIDSchema(const std::string& hash);
};

class GameLoadedSchema final : public ClosedSchema {
public:
    GameLoadedSchema(std::int32_t bootCount, bool settingsReceived);
};

class GameSettingsReceivedSchema final : public ClosedSchema {
public:
    // The order is duration, then boot count. Both are numbers that convert to each other, so
    // swapped arguments would compile.
    GameSettingsReceivedSchema(float durationMs, std::int32_t bootCount);
};

class SurveyShowedSchema final : public ClosedSchema {
public:
    SurveyShowedSchema();
};

class IDFAAnsweredSchema final : public ClosedSchema {
public:
    IDFAAnsweredSchema(bool accepted, const std::string& context);
};

// Player actions and progress.

class PlayerInteractionSchema final : public ClosedSchema {
public:
    // The values index a table of names in the source file. Insert or reorder here only together
    // with that table, or actions will be reported under the wrong name.
    enum class InteractionAction {
        TOGGLED,
        COLLECT,
        DOUBLE,
        TRIPLE,
        ACCEPT,
        DECLINE,
        CORRECT,
        WRONG,
        CLICK,
        EXIT,
        NONE
    };
    // Prefer this form for listed actions, since the text then comes from ActionName and cannot be
    // misspelt.
    PlayerInteractionSchema(const std::string& system, InteractionAction action, std::int32_t value);
    // For actions outside the enumeration; the text is sent exactly as given.
    PlayerInteractionSchema(const std::string& system, const std::string& action, std::int32_t value);
    static std::string ActionName(InteractionAction action);
};

// The constructor fixes what progressed; the setters add details that stay absent unless called.
class ProgressionSchema final : public ClosedSchema {
public:
    explicit ProgressionSchema(const std::string& itemName);
    void SetDescription(const std::string& description);
    void SetValue(std::int32_t value);
};

class GameItemSchema final : public ClosedSchema {
public:
    GameItemSchema(const std::string& itemId, std::int32_t quantity, const std::string& context);
};

class GameLevelProgressSchema final : public ClosedSchema {
public:
    // The numbers are positions in a table of texts. COMPLETE and FAIL also switch on the timing
    // and frame rate keys.
    enum class ProgressState { START = 0, COMPLETE = 1, FAIL = 2, QUIT = 3 };
    /// `frameRate` is the statistics' measured average, sent for COMPLETE and FAIL.
    GameLevelProgressSchema(std::int32_t level, std::int32_t stage, ProgressState state, std::int32_t attemptCount,
                            const std::string& gameStageId, std::int64_t levelProgressDuration,
                            std::int64_t levelAdWatchedDuration, float frameRate = 0);
};

// Collects the figures of a stage over time: start with either constructor, then call the setters
// for whatever applies.
class GameOverStatsSchema final : public OpenSchema {
public:
    // Used as an index into the outcome names, so the values have to stay consecutive from 0.
    enum class CompletedStatus { SUCCESS = 0, FAILED = 1, RETRY = 2, SKIPPED = 3 };
    // Sets the event name; the longer constructor relies on this one for it.
    GameOverStatsSchema() { m_eventName = "game_over_stats"; }
    GameOverStatsSchema(const std::string& levelId, std::int32_t level, const std::string& stageId, std::int32_t stage);
    // A constant, so all events of this class share one join key, unlike pop-ups, whose key
    // depends on their type.
    std::string GetUniqueKeyForJoin() const override { return "GameOverStatsSchema"; }

    void SetGameStageOutcome(CompletedStatus outcome);
    void SetGameStageItem(const std::string& value);
    void SetGameLevelContext(const std::string& value);
    void SetGameStageContext(const std::string& value);
    void SetGameStageEnvObjectID(const std::string& value);
    void SetGameStageEnvObjectType(const std::string& value);
    void SetGameStagePlayerObjectID(const std::string& value);
    void SetGameStagePlayerObjectType(const std::string& value);
    void SetGameStagePlayerObjectHealth(std::int32_t value);
    // Only the damage and the health of the environment object can be read back through this
    // class; the other values are write-only here.
    std::int32_t GetGameStageEnvObjectDamage() const;
    void SetGameStageEnvObjectDamage(std::int32_t value);
    std::int32_t GetGameStageEnvObjectHealth() const;
    void SetGameStageEnvObjectHealth(std::int32_t value);
    void SetGameStageRewardUsed(bool value);
    // The parameter is in milliseconds; the value is stored without conversion.
    void SetGameStageDuration(std::int64_t milliseconds);
    void SetGameStageProgression(float value);
    void SetGameStageRewardID(const std::string& value);
    void SetGameStageRewardType(const std::string& value);
    void SetGameStageCount(std::int32_t value);
    void SetGameStageScore(std::int32_t value);
    void SetGameStageDistance(float value);
    void SetGameStagePlayerObjectCount(std::int32_t value);
    void SetGameLevelType(const std::string& value);
    void SetGameStageEnvObjectCount(std::int32_t value);
    void SetGameStagePosition(std::int32_t value);
    void SetGameStageType(const std::string& value);
};

// A pop-up event that can be completed later, for instance with the close type. Its type doubles
// as the join key.
class PlayerPopupSchema final : public OpenSchema {
public:
    // Leaves the type unset, so the join key is empty until SetPopupType is called.
    PlayerPopupSchema() { m_eventName = "player_popup"; }
    /// A pop-up without a type is logged and counts as one of the empty type.
    explicit PlayerPopupSchema(const std::string& popupType);
    std::string GetUniqueKeyForJoin() const override;
    void SetPopupType(const std::string& popupType);
    void SetCloseType(const std::string& closeType);
    // Lets a caller find out whether a close type is already recorded before writing one.
    bool HasSetCloseType() const;
    void SetValue(std::int32_t value);
    void SetAppActionID(const std::string& id);
};

// Economy and store.

class BankTransactionSchema final : public ClosedSchema {
public:
    // The amount is 32 bits wide but the total is 64, so a balance can outgrow what a single
    // transaction can report.
    BankTransactionSchema(const std::string& eventType, std::int32_t money, std::int64_t totalMoney,
                          const std::string* context, const std::string& rewardType);
};

class CurrencyTransactionSchema final : public ClosedSchema {
public:
    // HARD makes the currency code irrelevant; SOFT uses it as a suffix.
    enum class CurrencyType { SOFT = 0, HARD = 1 };
    CurrencyTransactionSchema(CurrencyType type, const std::string& currencyCode, std::int64_t change,
                              std::int64_t newBalance, const std::string& description);
};

class IAPCompleteSchema final : public ClosedSchema {
public:
    // Three flags share this signature, so check their order: verification, restore, sandbox.
    // Swapped flags would compile.
    IAPCompleteSchema(const std::string& productCode, bool verification, const std::string& currency, float price,
                      bool restore, bool sandbox);
};

class IAPFailedSchema final : public ClosedSchema {
public:
    IAPFailedSchema(const std::string& productCode, const std::string& error, const std::string& currency, float price);
};

// Ads.

class AdSchema : public ClosedSchema {
public:
    void SetInteractionClicked();
    void SetInteractionShown();
    void SetInteractionClosed();
    void SetInteractionSkipped();
    void SetInteractionFailed();
    void SetInteractionRewarded();
    // The value is stored without currency conversion, so it must already be in US dollars.
    void SetBidUSD(float bid);
    void SetAdProvider(const std::string& provider);
    void SetAdUniqueID(const std::string& id);
    void SetSimulated(bool simulated);
    void SetImpressionsCount(std::int32_t count);
    // Values below 1 are ignored.
    void SetStackCount(std::int32_t count);

protected:
    /// Level and stage of the last active stage, and "during" or "between".
    void SetStageStatus();
};

class AdBannerSchema final : public AdSchema {
public:
    explicit AdBannerSchema(const std::string& mediator);
};

class AdNativeSchema final : public AdSchema {
public:
    explicit AdNativeSchema(const std::string& mediator);
};

class AdInterstitialSchema final : public AdSchema {
public:
    AdInterstitialSchema(const std::string& mediator, const std::string* location);
};

// Takes its level and stage reading on construction, like the interstitial event.
class AdRewardSchema final : public AdSchema {
public:
    AdRewardSchema(const std::string& mediator, const std::string* location);
};

class AdInterstitialOpportunitySchema final : public ClosedSchema {
public:
    AdInterstitialOpportunitySchema(const std::string* location, double playerAdScore, double threshold);
};

// Built on ClosedSchema, so the interaction setters of AdSchema are not available here.
class AdNoFillSchema final : public ClosedSchema {
public:
    AdNoFillSchema(const std::string& unitFormat, const std::string& systemCause, const std::string& mediatorCause,
                   const std::string& location);
};

/// One paid impression.
struct AdImpressionFacts {
    std::string type, mediatorName, adUnitId, adUnitName, adUnitFormat, location;
    // Optionals keep "no bid" apart from a bid of 0; only the latter is sent.
    std::optional<double> bid, competitorBestBid;
    std::string competitorBestMediatorName, allCompetitorsAuctionResultJson, networkName, networkPlacementId,
        adUniqueId, creativeId;
    // Values of 2147483648 or more are reported as -1.
    std::optional<std::int64_t> loadTime;
    std::string abGroup, segmentName;
    std::optional<double> lifetimeRevenue;
};

class AdImpressionUnifiedSchema final : public AdSchema {
public:
    explicit AdImpressionUnifiedSchema(const AdImpressionFacts& facts);
};

class ActiveMediatorsSchema final : public ClosedSchema {
public:
    explicit ActiveMediatorsSchema(const std::string& providers);
};

// Counts offers in one event object: read the count, raise it and set it again.
class RewardAdOfferedSchema final : public OpenSchema {
public:
    RewardAdOfferedSchema() { m_eventName = "ad_reward_offered"; }
    // Opts out of needing a join key, although the next method still returns a constant one.
    bool RequiresJoinKey() const override { return false; }
    std::string GetUniqueKeyForJoin() const override { return "RewardAdOfferedSchema"; }
    std::int32_t GetOfferedCount() const;
    void SetOfferedCount(std::int32_t count);
};

class AdTouchesSchema final : public ClosedSchema {
public:
    AdTouchesSchema(const std::string& adId, const std::string& adUniqueId, const std::string& adData,
                    std::int32_t stageIndex, std::int32_t partitionIndex);
};

// Cross-promotion.

struct XPromoFacts {
    std::string adType, adUniqueId, creativeId, creativeTargetGameId, campaignId, campaignType, campaignName;
    // Plain numbers with a default of 0, and the impression event sends them all, so fill in every
    // figure that is known.
    float campaignProbability = 0, campaignLtv = 0, campaignBid = 0, campaignMinBid = 0, userLtv = 0;
    double mediatorBid = 0;
    std::int32_t campaignImpressionIndex = 0, impressionsCount = 0;
    bool noFill = false, simulated = false;
    // Sent even when empty, unlike the other texts in this struct.
    std::string adSetId;
};

class XPromoAdSchema final : public ClosedSchema {
public:
    explicit XPromoAdSchema(const XPromoFacts& facts);
};

class XPromoStageLoadedSchema final : public ClosedSchema {
public:
    XPromoStageLoadedSchema(const XPromoFacts& facts, const std::string& stageType, const std::string& stageUrl,
                            std::int64_t loadDuration);
};

// Attribution.

class AppsFlyerConversionSchema final : public ClosedSchema {
public:
    explicit AppsFlyerConversionSchema(const std::string& itemName);
    void SetDescription(const std::string& description);
    void SetValue(std::int32_t value);
    // The optional lets callers pass on an unknown total; an empty one changes nothing.
    void SetCummulativeValue(std::optional<float> value);
};

class TenjinConversionSchema final : public ClosedSchema {
public:
    explicit TenjinConversionSchema(const std::string& itemName);
    void SetDescription(const std::string& description);
    void SetValue(std::int32_t value);
    // Takes a plain float, so there is no way to say "unknown" except by not calling it.
    void SetCummulativeValue(float value);
};

// Reads the boot count from the shared statistics itself, which is why it takes no arguments.
class AppsFlyerStartCalledSchema final : public ClosedSchema {
public:
    AppsFlyerStartCalledSchema();
};

class MLOptimiseSchema final : public ClosedSchema {
public:
    MLOptimiseSchema(const std::string& name, const std::string& value, const std::string& question,
                     const std::string& treatmentGroup);
};

// Notifications.

class PushNotificationStatusSchema final : public ClosedSchema {
public:
    // ACCEPTED and REJECTED come first in the name table, followed by the two switch states; keep
    // both orders equal.
    enum class PushNotificationAcceptance { ACCEPTED = 0, REJECTED = 1, TURNED_OFF = 2, TURNED_ON = 3 };
    explicit PushNotificationStatusSchema(PushNotificationAcceptance acceptance);
};

class PushNotificationScheduled final : public ClosedSchema {
public:
    PushNotificationScheduled(const std::string& uniqueId, const std::string& title, std::int64_t duration,
                              const std::string& messageId);
};

class PushNotificationSession final : public ClosedSchema {
public:
    PushNotificationSession(const std::string& uniqueId, const std::string& title, const std::string& messageId);
};

// Adds the verification result and a context to the data of the scheduled event.
class PushNotificationPushVerified final : public ClosedSchema {
public:
    PushNotificationPushVerified(const std::string& uniqueId, std::int64_t duration, const std::string& title,
                                 const std::string& messageId, bool verified, const std::string& context);
};

// Validation.

class EventInfoErrorSchema final : public ClosedSchema {
public:
    // Here eventName is the event that caused the error, not the name of this one, and definition
    // describes the key whose value is reported.
    EventInfoErrorSchema(const std::string& rawJson, const ParameterDefinition& definition,
                         const std::string& valueText, const std::string& joinId, const std::string& eventName);
};

class EventValidationTestSchema final : public ClosedSchema {
public:
    EventValidationTestSchema(const std::string& text, float number);
};

} // namespace ZRAnalytics::Analytics
