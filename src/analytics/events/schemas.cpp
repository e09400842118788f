/*
 * Turns game facts into named analytics events: a constructor sets m_eventName, then stores its
 * arguments through SetDictValue<Key>, so a misspelt key fails to compile. Most events need only
 * their arguments, but the session and start-called events also read AnalyticsContext::s_useStats,
 * which may be null, and several ad events read level progress through Progress(). Those readings
 * are taken during construction, so an event describes that moment. Many absent facts are left out
 * instead of being sent as blanks: empty text through ZR_SET_TEXT_IF, null pointers and empty
 * optionals through a test. Setters that write the same key compete for one entry.
 */
#include "analytics/events/schemas.h"

#include "analytics/events/analytics_context.h"
#include "analytics/events/event_validator.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "services/gamecore/bank.h"
#include "services/stats/use_stats_manager.h"
#include "settings/game_settings.h"

#include <algorithm>
#include <cmath>

namespace ZRAnalytics::Analytics {

using namespace AnalyticParameterTypes;

/// Sets a text key only when the text is not empty.
#define ZR_SET_TEXT_IF(Key, text)                                                                                      \
    do {                                                                                                               \
        if (!(text).empty()) {                                                                                         \
            SetDictValue<Key>(text);                                                                                   \
        }                                                                                                              \
    } while (false)

namespace {

/// Level progress of the game-core section; every answer is 0 or false before the section exists.
const ZRGameCore::GameCoreAccess::ProgressManagerAccess& Progress()
{
    // Static because the function returns a reference, which has to stay valid after the call
    // ends.
    static const ZRGameCore::GameCoreAccess::ProgressManagerAccess s_none(nullptr);
    // Looked up on each call and not cached, so real progress is used as soon as the game core
    // exists.
    ZRGameCore::GameCoreAccess* gameCore = ZRCore::Umbrella::GameCore();
    return gameCore != nullptr ? gameCore->ProgressManager() : s_none;
}

} // namespace

// Builds one of two differently shaped events: a start can carry device capacity figures, an end
// carries time totals. The context is set before statistics are consulted, so even without them
// the event tells which of the two it is.
SessionSchema::SessionSchema(State state)
{
    m_eventName = "app_session";
    SetDictValue<AppActionContext>(state == State::STARTED ? "STARTED" : "ENDED");
    const ZRCore::Stats::UseStatsManager* stats = AnalyticsContext::s_useStats;
    // The device figures need a start, statistics, loaded settings, an XPromo section and its
    // low-end test flag. If one of these is missing the keys stay absent, which a reader can tell
    // apart from a reported 0.
    if (state == State::STARTED && stats != nullptr) {
        // Kept in a local variable so that the three checks below all look at the same settings.
        const auto settings = ZRCore::GameSettingsAccess::Current();
        if (settings && settings->XPromo && settings->XPromo->EnableLowEndDeviceSupportTest) {
            SetDictValue<GameDeviceNetworkBandwidth>(stats->GetDownloadSpeed());
            // Narrowed to 32 bits, which leaves room for 2147483647 megabytes.
            SetDictValue<GameDeviceAvailableDiskSpace>(static_cast<std::int32_t>(stats->GetAvailableDiskSpaceInMB()));
            SetDictValue<GameDeviceAvailableRAM>(static_cast<std::int32_t>(stats->GetAvailableRAMSpaceInMB()));
        }
    }
    // Session totals go out with the end only; a start leaves both keys out instead of sending 0.
    if (state == State::ENDED && stats != nullptr) {
        SetDictValue<AppPlayTime>(stats->GetSessionGameplayDuration());
        SetDictValue<AppAdTime>(stats->GetSessionAdWatchedDuration());
    }
}

PlayerInstallSchema::PlayerInstallSchema()
{
    m_eventName = "player_install";
    SetDictValue<GameDevicePlatform>("android");
}

DeviceFactsForAnalytics DeviceFactsForAnalytics::Current()
{
    return {};
}

// Divides the pixel diagonal, found by Pythagoras, by the dots per inch. For 1080 x 1920 at 400
// dpi the diagonal is about 2202.9 pixels, which gives about 5.51 inches.
float PlayerCreatedSchema::ScreenSize(std::int32_t width, std::int32_t height, float dpi)
{
    // Tested before the division: a dpi of 0 would otherwise give infinity, and the caller would
    // then class the device as a tablet.
    if (dpi == 0) {
        return 0;
    }
    // One factor of each product is made a double first, so the squares are not computed in 32-bit
    // integers. A width of 50000 squares to 2500000000, which is beyond that range.
    return static_cast<float>(std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height) /
                              dpi);
}

// Delegates with the facts from DeviceFactsForAnalytics::Current(), so the keys are written in one
// place; the other constructor lets a caller supply the facts.
PlayerCreatedSchema::PlayerCreatedSchema(const std::string* countryCode, const std::vector<std::string>* segmentIds,
                                         std::optional<bool> reinstall)
    : PlayerCreatedSchema(countryCode, segmentIds, reinstall, DeviceFactsForAnalytics::Current())
{
}

// Copies the facts to their keys, then derives screen size and device type from them, so those two
// cannot disagree with the width, height and dpi sent in the same event.
PlayerCreatedSchema::PlayerCreatedSchema(const std::string* countryCode, const std::vector<std::string>* /*segmentIds*/,
                                         std::optional<bool> reinstall, const DeviceFactsForAnalytics& facts)
{
    m_eventName = "player_created";
    SetDictValue<GameDevicePlatform>("android");
    SetDictValue<InstallMode>(facts.installMode);
    SetDictValue<InstallName>(facts.installName);
    SetDictValue<GameDeviceModel>(facts.model);
    SetDictValue<GameDeviceOS>(facts.os);
    SetDictValue<GameDeviceProcessorType>(facts.processor);
    SetDictValue<GameDeviceScreenDPI>(facts.dpi);
    SetDictValue<GameDeviceScreenHeight>(facts.height);
    SetDictValue<GameDeviceScreenWidth>(facts.width);
    SetDictValue<GameDeviceSystemMemory>(facts.systemMemory);
    // Tests whether an answer is present, not whether it is true: a known false is sent, an
    // unknown answer leaves the key out.
    if (reinstall) {
        SetDictValue<GameReinstall>(*reinstall);
    }
    // A null pointer and an empty code are treated alike, and neither produces a country key. The
    // null test has to come first.
    if (countryCode != nullptr && !countryCode->empty()) {
        SetDictValue<GameDeviceCountry>(*countryCode);
    }
    // Computed once, so the size that is sent is the same one that decides the device type.
    const float size = ScreenSize(facts.width, facts.height, facts.dpi);
    SetDictValue<GameDeviceScreenSize>(size);
    // The limit is exclusive: exactly 6.75 is still MOBILE. A 1600 x 2560 screen at 320 dpi
    // measures about 9.43 and becomes TABLET; an unknown dpi gives size 0 and so MOBILE.
    SetDictValue<GameDeviceType>(size > 6.75f ? "TABLET" : "MOBILE");
    // The id is empty by default, in which case the event goes without this key.
    ZR_SET_TEXT_IF(GameAppsFlyerID, facts.attributionId);
}

// Stores the text as it comes. No hashing happens here, so the caller must pass the hash and not
// the raw identifier.
AdvertisingIDSchema::AdvertisingIDSchema(const std::string& hash)
{
    m_eventName = "hashed_ad_id";
    SetDictValue<GameAdvertiserID>(hash);
}

GameLoadedSchema::GameLoadedSchema(std::int32_t bootCount, bool settingsReceived)
{
    m_eventName = "game_loaded";
    SetDictValue<GameBootCount>(bootCount);
    SetDictValue<GameSettingsReceived>(settingsReceived);
}

// The duration is stored without conversion, so it must already be in milliseconds. The boot count
// shares its key with the game_loaded event.
GameSettingsReceivedSchema::GameSettingsReceivedSchema(float durationMs, std::int32_t bootCount)
{
    m_eventName = "game_settings_received";
    SetDictValue<GameSettingsDuration>(durationMs);
    SetDictValue<GameBootCount>(bootCount);
}

SurveyShowedSchema::SurveyShowedSchema()
{
    m_eventName = "survey_shown";
}

IDFAAnsweredSchema::IDFAAnsweredSchema(bool accepted, const std::string& context)
{
    m_eventName = "idfa_answered";
    SetDictValue<AppActionAccepted>(accepted);
    SetDictValue<AppActionContext>(context);
}

// Uses the enumerator's value as an index, so the table must keep the order of InteractionAction:
// CLICK is 8 and NAMES[8] is "CLICK". A new enumerator needs its text at the same position, and a
// value outside the enumeration must not be passed.
std::string PlayerInteractionSchema::ActionName(InteractionAction action)
{
    static const char* const NAMES[] = {"TOGGLED", "COLLECT", "DOUBLE", "TRIPLE", "ACCEPT", "DECLINE",
                                        "CORRECT", "WRONG",   "CLICK",  "EXIT",   "NONE"};
    return NAMES[static_cast<int>(action)];
}

// Translates the action to text and delegates, so both constructors produce the same keys for the
// same action.
PlayerInteractionSchema::PlayerInteractionSchema(const std::string& system, InteractionAction action,
                                                 std::int32_t value)
    : PlayerInteractionSchema(system, ActionName(action), value)
{
}

// Accepts free text for the action without comparing it with the names from ActionName, so a
// caller can report actions the enumeration does not list.
PlayerInteractionSchema::PlayerInteractionSchema(const std::string& system, const std::string& action,
                                                 std::int32_t value)
{
    m_eventName = "player_interaction";
    SetDictValue<AppActionContext>(system);
    SetDictValue<AppActionType>(action);
    SetDictValue<AppActionValue>(value);
}

// Only the item name is fixed here. Description and value appear in the event only if their
// setters are called.
ProgressionSchema::ProgressionSchema(const std::string& itemName)
{
    m_eventName = "progression";
    SetDictValue<AppActionType>(itemName);
}

void ProgressionSchema::SetDescription(const std::string& description)
{
    SetDictValue<AppActionContext>(description);
}

void ProgressionSchema::SetValue(std::int32_t value)
{
    SetDictValue<AppActionValue>(value);
}

// The item id is stored under the item type key and the quantity under the value key; queries have
// to look for them there.
GameItemSchema::GameItemSchema(const std::string& itemId, std::int32_t quantity, const std::string& context)
{
    m_eventName = "game_item";
    SetDictValue<GameItemType>(itemId);
    SetDictValue<GameItemValue>(quantity);
    SetDictValue<GameItemContext>(context);
}

// The set of keys depends on the state: timings and frame rate go only with a finished attempt.
// For START and QUIT those arguments are ignored, so a quit passed with a duration of 90000 still
// goes out without one.
GameLevelProgressSchema::GameLevelProgressSchema(std::int32_t level, std::int32_t stage, ProgressState state,
                                                 std::int32_t attemptCount, const std::string& gameStageId,
                                                 std::int64_t levelProgressDuration,
                                                 std::int64_t levelAdWatchedDuration, float frameRate)
{
    // Indexed by ProgressState, so the order must match its values 0 to 3; FAIL is 2 and gives
    // "fail".
    static const char* const STATES[] = {"start", "complete", "fail", "quit"};
    m_eventName = "game_level_progress";
    SetDictValue<GameLevelValue>(level);
    SetDictValue<GameStageValue>(stage);
    SetDictValue<GameStageContext>(STATES[static_cast<int>(state)]);
    SetDictValue<GameStageCount>(attemptCount);
    // Level and stage numbers are always sent, while a stage without an id simply lacks this key.
    ZR_SET_TEXT_IF(GameStageID, gameStageId);
    if (state == ProgressState::COMPLETE || state == ProgressState::FAIL) {
        SetDictValue<AppPlayTime>(levelProgressDuration);
        SetDictValue<AppAdTime>(levelAdWatchedDuration);
        SetDictValue<AppFrameRate>(frameRate);
    }
}

// Delegates to the default constructor, which sets the event name; without that step the event
// would have its keys but not its name. Empty ids are skipped, whereas the numbers are sent even
// when they are 0.
GameOverStatsSchema::GameOverStatsSchema(const std::string& levelId, std::int32_t level, const std::string& stageId,
                                         std::int32_t stage)
    : GameOverStatsSchema()
{
    ZR_SET_TEXT_IF(GameLevelID, levelId);
    ZR_SET_TEXT_IF(GameStageID, stageId);
    SetDictValue<GameLevelValue>(level);
    SetDictValue<GameStageValue>(stage);
}

void GameOverStatsSchema::SetGameStageOutcome(CompletedStatus outcome)
{
    // The order follows CompletedStatus. The texts are not those of the level progress event,
    // which writes "fail" where this one writes "failed", so the two cannot share one filter.
    static const char* const NAMES[] = {"success", "failed", "retry", "skipped"};
    SetDictValue<GameStageOutcome>(NAMES[static_cast<int>(outcome)]);
}

// Generates the definition of one setter that stores its argument under one key. The type given
// must equal the parameter type declared in the header, otherwise the definition matches no
// declared member and does not compile.
#define ZR_SETTER(Method, Key, Type)                                                                                   \
    void GameOverStatsSchema::Method(Type value)                                                                       \
    {                                                                                                                  \
        SetDictValue<Key>(value);                                                                                      \
    }
// To add a setter, declare it in the class and add a line here. These setters pass empty text on
// to SetDictValue, unlike the constructor above, which skips empty ids. The macro is undefined
// after the list to keep its short name out of the code below.
ZR_SETTER(SetGameStageItem, GameStageItem, const std::string&)
ZR_SETTER(SetGameLevelContext, GameLevelContext, const std::string&)
ZR_SETTER(SetGameStageContext, GameStageContext, const std::string&)
ZR_SETTER(SetGameStageEnvObjectID, GameStageEnvObjectID, const std::string&)
ZR_SETTER(SetGameStageEnvObjectType, GameStageEnvObjectType, const std::string&)
ZR_SETTER(SetGameStagePlayerObjectID, GameStagePlayerObjectID, const std::string&)
ZR_SETTER(SetGameStagePlayerObjectType, GameStagePlayerObjectType, const std::string&)
ZR_SETTER(SetGameStagePlayerObjectHealth, GameStagePlayerObjectHealth, std::int32_t)
ZR_SETTER(SetGameStageEnvObjectDamage, GameStageEnvObjectDamage, std::int32_t)
ZR_SETTER(SetGameStageEnvObjectHealth, GameStageEnvObjectHealth, std::int32_t)
ZR_SETTER(SetGameStageRewardUsed, GameStageRewardUsed, bool)
ZR_SETTER(SetGameStageDuration, GameStageDuration, std::int64_t)
ZR_SETTER(SetGameStageProgression, GameStageProgression, float)
ZR_SETTER(SetGameStageRewardID, GameStageRewardID, const std::string&)
ZR_SETTER(SetGameStageRewardType, GameStageRewardType, const std::string&)
ZR_SETTER(SetGameStageCount, GameStageCount, std::int32_t)
ZR_SETTER(SetGameStageScore, GameStageScore, std::int32_t)
ZR_SETTER(SetGameStageDistance, GameStageDistance, float)
ZR_SETTER(SetGameStagePlayerObjectCount, GameStagePlayerObjectCount, std::int32_t)
ZR_SETTER(SetGameLevelType, GameLevelType, const std::string&)
ZR_SETTER(SetGameStageEnvObjectCount, GameStageEnvObjectCount, std::int32_t)
ZR_SETTER(SetGameStagePosition, GameStagePosition, std::int32_t)
ZR_SETTER(SetGameStageType, GameStageType, const std::string&)
#undef ZR_SETTER

std::int32_t GameOverStatsSchema::GetGameStageEnvObjectDamage() const
{
    // Reads the entry written by SetGameStageEnvObjectDamage, with the same 32-bit type. A caller
    // can use the pair to raise a running figure: read, add, set again.
    return GetDictValue<GameStageEnvObjectDamage, std::int32_t>();
}

std::int32_t GameOverStatsSchema::GetGameStageEnvObjectHealth() const
{
    return GetDictValue<GameStageEnvObjectHealth, std::int32_t>();
}

// Delegates first so the event name is set. The error is only logged and construction carries on,
// so the type key is written in either case.
PlayerPopupSchema::PlayerPopupSchema(const std::string& popupType) : PlayerPopupSchema()
{
    if (popupType.empty()) {
        ZRCore::Debugging::Debugger::Error("PlayerPopupSchema() a pop-up without a type");
    }
    SetDictValue<AppActionType>(popupType);
}

// The join key is the pop-up's type, read from the stored data and not from a separate member, so
// it follows later calls of SetPopupType. Two pop-ups of one type give the same key.
std::string PlayerPopupSchema::GetUniqueKeyForJoin() const
{
    const ZRCore::Json::Value* type = m_dataDictRaw.Find(AppActionType::TEXT);
    // Covers two cases at once: a missing entry, and an entry that does not hold text. Both end as
    // an empty string, never as a null dereference.
    const std::string* text = type != nullptr ? type->As<std::string>() : nullptr;
    return text != nullptr ? *text : std::string();
}

void PlayerPopupSchema::SetPopupType(const std::string& popupType)
{
    SetDictValue<AppActionType>(popupType);
}

// The close type has no key of its own; it occupies the general context key, which HasSetCloseType
// reads back.
void PlayerPopupSchema::SetCloseType(const std::string& closeType)
{
    SetDictValue<AppActionContext>(closeType);
}

// Judges by the stored text, not by a flag, so an event whose only close type is an empty string
// still counts as not closed.
bool PlayerPopupSchema::HasSetCloseType() const
{
    return !GetDictValue<AppActionContext, std::string>().empty();
}

void PlayerPopupSchema::SetValue(std::int32_t value)
{
    SetDictValue<AppActionValue>(value);
}

void PlayerPopupSchema::SetAppActionID(const std::string& id)
{
    SetDictValue<AppActionID>(id);
}

// The arguments do not map to keys by name: eventType goes under the currency type, money under
// the action value, and rewardType under the action context, while context has the currency
// context key.
BankTransactionSchema::BankTransactionSchema(const std::string& eventType, std::int32_t money, std::int64_t totalMoney,
                                             const std::string* context, const std::string& rewardType)
{
    m_eventName = "bank_transaction";
    SetDictValue<GameCurrencyType>(eventType);
    SetDictValue<AppActionValue>(money);
    SetDictValue<GameCurrencyBalance>(totalMoney);
    SetDictValue<AppActionContext>(rewardType);
    // Null means no context and leaves the key out. A pointer to an empty string is not null, so
    // that text is still passed on.
    if (context != nullptr) {
        SetDictValue<GameCurrencyContext>(*context);
    }
}

// Reports the change and the balance after it. Both are stored as given and not checked against
// each other, so the caller must pass the balance with the change already applied.
CurrencyTransactionSchema::CurrencyTransactionSchema(CurrencyType type, const std::string& currencyCode,
                                                     std::int64_t change, std::int64_t newBalance,
                                                     const std::string& description)
{
    m_eventName = "currency_transaction";
    // Hard currency ignores the code. Soft currency adds it when there is one: the code "gems"
    // gives "soft_currency_gems", an empty code gives plain "soft_currency".
    SetDictValue<GameCurrencyType>(type == CurrencyType::HARD ? "hard_currency"
                                   : currencyCode.empty()     ? "soft_currency"
                                                              : "soft_currency_" + currencyCode);
    SetDictValue<GameCurrencyAdjustment>(change);
    SetDictValue<GameCurrencyBalance>(newBalance);
    SetDictValue<GameCurrencyContext>(description);
}

IAPCompleteSchema::IAPCompleteSchema(const std::string& productCode, bool verification, const std::string& currency,
                                     float price, bool restore, bool sandbox)
{
    m_eventName = "iap_complete";
    // The sandbox test comes first, so a sandbox purchase is marked as such whatever the
    // verification flag says.
    SetDictValue<AppIAPContext>(sandbox        ? "SANDBOX"
                                : verification ? "not morva receipt verification"
                                               : "morva receipt verification");
    SetDictValue<AppIAPID>(productCode);
    SetDictValue<AppIAPCurrency>(currency);
    SetDictValue<AppIAPPrice>(price);
    SetDictValue<AppIAPRestore>(restore);
}

// The error text takes the context key, which the iap_complete event uses for its verification
// text. The event name has to be checked before that key can be interpreted.
IAPFailedSchema::IAPFailedSchema(const std::string& productCode, const std::string& error, const std::string& currency,
                                 float price)
{
    m_eventName = "iap_failed";
    SetDictValue<AppIAPID>(productCode);
    SetDictValue<AppIAPContext>(error);
    SetDictValue<AppIAPCurrency>(currency);
    SetDictValue<AppIAPPrice>(price);
}

// This setter and the five below write the same key, so one event can hold only one of these
// outcomes. Reporting both "shown" and "closed" takes two events.
void AdSchema::SetInteractionClicked()
{
    SetDictValue<AppAdType>("clicked");
}
void AdSchema::SetInteractionShown()
{
    SetDictValue<AppAdType>("shown");
}
void AdSchema::SetInteractionClosed()
{
    SetDictValue<AppAdType>("closed");
}
void AdSchema::SetInteractionSkipped()
{
    SetDictValue<AppAdType>("skipped");
}
void AdSchema::SetInteractionFailed()
{
    SetDictValue<AppAdType>("failed");
}
void AdSchema::SetInteractionRewarded()
{
    SetDictValue<AppAdType>("rewarded");
}
void AdSchema::SetBidUSD(float bid)
{
    SetDictValue<AppAdBid>(bid);
}
void AdSchema::SetAdProvider(const std::string& provider)
{
    SetDictValue<AppAdProvider>(provider);
}
void AdSchema::SetAdUniqueID(const std::string& id)
{
    // An empty id is ignored and does not clear an id that was set before.
    ZR_SET_TEXT_IF(AppAdUniqueId, id);
}
void AdSchema::SetSimulated(bool simulated)
{
    SetDictValue<AppAdSimulation>(simulated);
}
void AdSchema::SetImpressionsCount(std::int32_t count)
{
    SetDictValue<AppAdImpressionsCount>(count);
}

// Counts below 1 are dropped without notice: 0 and -3 write nothing, 1 is stored. An absent key
// therefore covers both "never set" and "not positive".
void AdSchema::SetStackCount(std::int32_t count)
{
    if (count >= 1) {
        SetDictValue<AppAdStackCount>(count);
    }
}

// Before the game core exists the fallback from Progress() answers, and the event gets level 0,
// stage 0 and "between".
void AdSchema::SetStageStatus()
{
    // One reference serves all three readings, so they come from the same progress object.
    const auto& progress = Progress();
    SetDictValue<GameLevelValue>(static_cast<std::int32_t>(progress.GetLastActiveLevel()));
    SetDictValue<GameStageValue>(static_cast<std::int32_t>(progress.GetLastActiveStage()));
    SetDictValue<GameStageContext>(progress.IsStageActive() ? "during" : "between");
}

// Carries only the mediator. Unlike the interstitial and reward events, it takes no level or stage
// reading.
AdBannerSchema::AdBannerSchema(const std::string& mediator)
{
    m_eventName = "ad_banner";
    SetDictValue<AppAdContext>(mediator);
}

AdNativeSchema::AdNativeSchema(const std::string& mediator)
{
    m_eventName = "ad_native";
    SetDictValue<AppAdContext>(mediator);
}

// The location is optional and left out when null; the mediator is always stored.
AdInterstitialSchema::AdInterstitialSchema(const std::string& mediator, const std::string* location)
{
    m_eventName = "ad_interstitial";
    SetDictValue<AppAdContext>(mediator);
    if (location != nullptr) {
        SetDictValue<AppAdLocation>(*location);
    }
    // Records the player's position now. SetStageStatus is protected, so code outside the ad
    // classes cannot refresh it; construct the event when the thing it reports happens.
    SetStageStatus();
}

// Stores the same keys as the interstitial event; only the event name tells the two apart.
AdRewardSchema::AdRewardSchema(const std::string& mediator, const std::string* location)
{
    m_eventName = "ad_reward";
    SetDictValue<AppAdContext>(mediator);
    if (location != nullptr) {
        SetDictValue<AppAdLocation>(*location);
    }
    SetStageStatus();
}

// Reports the current level and stage, whereas the ad events that use SetStageStatus report the
// last active ones, so the numbers of the two kinds need not agree. No "during" or "between" is
// sent here.
AdInterstitialOpportunitySchema::AdInterstitialOpportunitySchema(const std::string* location, double playerAdScore,
                                                                 double threshold)
{
    m_eventName = "ad_interstitial_opportunity";
    if (location != nullptr) {
        SetDictValue<AppAdLocation>(*location);
    }
    // Three decimals, halves away from zero; the scaled value is rounded first so that 0.0625 gives 0.063.
    const double scaled = std::round(playerAdScore * 1000.0 * 1e6) / 1e6;
    // A score of 1.0005 is 1000.5 after the first rounding, then 1001, and is sent as 1.001, even
    // if the product itself came out a hair below the half.
    SetDictValue<AppAdPlayerScore>(std::round(scaled) / 1000.0);
    // Sent unrounded, unlike the score. A score of 0.0625 is reported as 0.063 and so appears to
    // exceed a threshold of 0.0628, although the real score does not.
    SetDictValue<AppAdThresholdValue>(threshold);
    SetDictValue<GameLevelValue>(static_cast<std::int32_t>(Progress().GetCurrentLevel()));
    SetDictValue<GameStageValue>(static_cast<std::int32_t>(Progress().GetCurrentStage()));
}

// The four texts are independent of each other, and each one is left out when empty, so an event
// can name one rejection cause without the other.
AdNoFillSchema::AdNoFillSchema(const std::string& unitFormat, const std::string& systemCause,
                               const std::string& mediatorCause, const std::string& location)
{
    m_eventName = "no_fill";
    ZR_SET_TEXT_IF(AppAdUnitFormat, unitFormat);
    ZR_SET_TEXT_IF(AppAdRejectionCauseSystem, systemCause);
    ZR_SET_TEXT_IF(AppAdRejectionCauseMediator, mediatorCause);
    ZR_SET_TEXT_IF(AppAdLocation, location);
    // Writes the same three keys as AdSchema::SetStageStatus. This class does not derive from
    // AdSchema and cannot call it, so a change to one place has to be repeated in the other.
    const auto& progress = Progress();
    SetDictValue<GameStageContext>(progress.IsStageActive() ? "during" : "between");
    SetDictValue<GameLevelValue>(static_cast<std::int32_t>(progress.GetLastActiveLevel()));
    SetDictValue<GameStageValue>(static_cast<std::int32_t>(progress.GetLastActiveStage()));
}

// Sends only the facts that are known. Text counts as unknown when empty, numbers when their
// optional is empty, which keeps a real 0 distinct from a missing figure.
AdImpressionUnifiedSchema::AdImpressionUnifiedSchema(const AdImpressionFacts& f)
{
    m_eventName = "ad_impression_unified";
    // The type shares its key with the interaction setters inherited from AdSchema; calling one of
    // those on this event targets the same entry.
    ZR_SET_TEXT_IF(AppAdType, f.type);
    ZR_SET_TEXT_IF(AppAdContext, f.mediatorName);
    ZR_SET_TEXT_IF(AppAdUnitID, f.adUnitId);
    ZR_SET_TEXT_IF(AppAdUnitName, f.adUnitName);
    ZR_SET_TEXT_IF(AppAdUnitFormat, f.adUnitFormat);
    ZR_SET_TEXT_IF(AppAdLocation, f.location);
    // The bid is reported under the publisher revenue key. A bid of 0 is present and therefore
    // sent.
    if (f.bid) {
        SetDictValue<AppAdPublisherRevenue>(*f.bid);
    }
    if (f.competitorBestBid) {
        SetDictValue<AppAdCompetitorBestBid>(*f.competitorBestBid);
    }
    ZR_SET_TEXT_IF(AppAdCompetitorBestMediatorName, f.competitorBestMediatorName);
    ZR_SET_TEXT_IF(AppAdAllCompetitorsAuctionResultJson, f.allCompetitorsAuctionResultJson);
    ZR_SET_TEXT_IF(AppAdNetworkName, f.networkName);
    ZR_SET_TEXT_IF(AppAdNetworkPlacementID, f.networkPlacementId);
    ZR_SET_TEXT_IF(AppAdUniqueId, f.adUniqueId);
    ZR_SET_TEXT_IF(AppCreativeID, f.creativeId);
    if (f.loadTime) {
        // Load times that do not fit a signed 32-bit integer are replaced by -1: 2147483647 passes
        // unchanged, 2147483648 becomes -1. The key is still sent, so "too long" differs from "not
        // measured".
        SetDictValue<AppAdLoadTime>(*f.loadTime >= 2147483648LL ? std::int64_t{-1} : *f.loadTime);
    }
    ZR_SET_TEXT_IF(AppAdABGroup, f.abGroup);
    ZR_SET_TEXT_IF(AppAdSegmentName, f.segmentName);
    if (f.lifetimeRevenue) {
        SetDictValue<AppAdLifetimeRevenue>(*f.lifetimeRevenue);
    }
    SetStageStatus();
}

// The provider list goes under the long text key, which the event_info_error event uses for its
// raw JSON.
ActiveMediatorsSchema::ActiveMediatorsSchema(const std::string& providers)
{
    m_eventName = "active_mediators";
    SetDictValue<VeryLongString>(providers);
}

std::int32_t RewardAdOfferedSchema::GetOfferedCount() const
{
    return GetDictValue<AppAdValue, std::int32_t>();
}

void RewardAdOfferedSchema::SetOfferedCount(std::int32_t count)
{
    SetDictValue<AppAdValue>(count);
}

// Empty texts are skipped, but both indexes are always stored, because 0 is a valid position and
// must not look like a missing one.
AdTouchesSchema::AdTouchesSchema(const std::string& adId, const std::string& adUniqueId, const std::string& adData,
                                 std::int32_t stageIndex, std::int32_t partitionIndex)
{
    m_eventName = "ad_touches";
    ZR_SET_TEXT_IF(AppAdID, adId);
    ZR_SET_TEXT_IF(AppAdUniqueId, adUniqueId);
    ZR_SET_TEXT_IF(AppAdData, adData);
    SetDictValue<AppAdStageIndex>(stageIndex);
    SetDictValue<AppAdPartitionIndex>(partitionIndex);
}

// Numbers and flags are plain values here, not optionals, so all of them are sent. A figure the
// caller never filled goes out as 0 and cannot be told from a real 0.
XPromoAdSchema::XPromoAdSchema(const XPromoFacts& f)
{
    m_eventName = "xpromo_impression";
    ZR_SET_TEXT_IF(AppAdType, f.adType);
    ZR_SET_TEXT_IF(AppAdUniqueId, f.adUniqueId);
    ZR_SET_TEXT_IF(AppCreativeID, f.creativeId);
    ZR_SET_TEXT_IF(AppCreativeTargetGameID, f.creativeTargetGameId);
    ZR_SET_TEXT_IF(AppCampaignID, f.campaignId);
    ZR_SET_TEXT_IF(AppCampaignType, f.campaignType);
    ZR_SET_TEXT_IF(AppCampaignTenjinCampaignName, f.campaignName);
    SetDictValue<AppCampaignProbability>(f.campaignProbability);
    SetDictValue<AppCampaignLtv>(f.campaignLtv);
    SetDictValue<AppCampaignBid>(f.campaignBid);
    SetDictValue<AppCampaignMinBid>(f.campaignMinBid);
    SetDictValue<AppUserLtv>(f.userLtv);
    SetDictValue<MediatorBid>(f.mediatorBid);
    SetDictValue<AppCampaignImpressionIndex>(f.campaignImpressionIndex);
    SetDictValue<AppAdImpressionsCount>(f.impressionsCount);
    SetDictValue<AppAdNoFill>(f.noFill);
    SetDictValue<AppAdSimulation>(f.simulated);
    // Unlike the texts above, this one is passed on even when empty.
    SetDictValue<XPromoAdSetId>(f.adSetId);
}

// Takes the same facts as the impression event but uses only those that identify the ad and its
// campaign. Bids, counts and the campaign name are not sent.
XPromoStageLoadedSchema::XPromoStageLoadedSchema(const XPromoFacts& f, const std::string& stageType,
                                                 const std::string& stageUrl, std::int64_t loadDuration)
{
    m_eventName = "xpromo_stage_loaded";
    ZR_SET_TEXT_IF(AppAdType, f.adType);
    ZR_SET_TEXT_IF(AppAdUniqueId, f.adUniqueId);
    ZR_SET_TEXT_IF(AppCreativeID, f.creativeId);
    ZR_SET_TEXT_IF(AppCreativeTargetGameID, f.creativeTargetGameId);
    ZR_SET_TEXT_IF(AppCampaignID, f.campaignId);
    ZR_SET_TEXT_IF(AppCampaignType, f.campaignType);
    ZR_SET_TEXT_IF(AppCreativeStageType, stageType);
    ZR_SET_TEXT_IF(AppCreativeStageUrl, stageUrl);
    // Passed on as it is; the replacement of very long times by -1 happens only in the unified
    // impression event.
    SetDictValue<AppAdLoadTime>(loadDuration);
    SetDictValue<XPromoAdSetId>(f.adSetId);
}

AppsFlyerConversionSchema::AppsFlyerConversionSchema(const std::string& itemName)
{
    m_eventName = "appsflyer_conversion";
    SetDictValue<AppAttributionType>(itemName);
}

void AppsFlyerConversionSchema::SetDescription(const std::string& description)
{
    SetDictValue<AppAttributionContext>(description);
}

void AppsFlyerConversionSchema::SetValue(std::int32_t value)
{
    SetDictValue<AppAttributionValue>(value);
}

// An empty optional writes nothing and leaves an earlier value in place. The Tenjin counterpart
// takes a plain float and always writes, 0 included.
void AppsFlyerConversionSchema::SetCummulativeValue(std::optional<float> value)
{
    if (value) {
        SetDictValue<AppAttributionCummulative>(*value);
    }
}

// Uses the same attribution keys as the AppsFlyer conversion, so the two sources can be compared
// key by key and are separated by event name.
TenjinConversionSchema::TenjinConversionSchema(const std::string& itemName)
{
    m_eventName = "tenjin_conversion";
    SetDictValue<AppAttributionType>(itemName);
}

void TenjinConversionSchema::SetDescription(const std::string& description)
{
    SetDictValue<AppAttributionContext>(description);
}

void TenjinConversionSchema::SetValue(std::int32_t value)
{
    SetDictValue<AppAttributionValue>(value);
}

void TenjinConversionSchema::SetCummulativeValue(float value)
{
    SetDictValue<AppAttributionCummulative>(value);
}

AppsFlyerStartCalledSchema::AppsFlyerStartCalledSchema()
{
    m_eventName = "game_appsflyer_start_called";
    // Without statistics the event still goes out by name, just without a boot count.
    if (const ZRCore::Stats::UseStatsManager* stats = AnalyticsContext::s_useStats) {
        SetDictValue<GameBootCount>(static_cast<std::int32_t>(stats->GetNumberOfBoots()));
    }
}

// All four texts are stored unconditionally, so an empty one is passed on and not skipped.
MLOptimiseSchema::MLOptimiseSchema(const std::string& name, const std::string& value, const std::string& question,
                                   const std::string& treatmentGroup)
{
    m_eventName = "ml_optimise";
    SetDictValue<GameMLName>(name);
    SetDictValue<GameMLValue>(value);
    SetDictValue<GameMLQuestion>(question);
    SetDictValue<GameMLTreatmentGroup>(treatmentGroup);
}

PushNotificationStatusSchema::PushNotificationStatusSchema(PushNotificationAcceptance acceptance)
{
    // The order follows PushNotificationAcceptance, values 0 to 3; TURNED_OFF is 2 and gives
    // "turned_off".
    static const char* const NAMES[] = {"accepted", "rejected", "turned_off", "turned_on"};
    m_eventName = "game_push_notifications";
    SetDictValue<AppActionContext>(NAMES[static_cast<int>(acceptance)]);
}

// The title is stored under the body key and the message id under the context key. The session and
// verified events place them the same way, so the three can be matched on these keys.
PushNotificationScheduled::PushNotificationScheduled(const std::string& uniqueId, const std::string& title,
                                                     std::int64_t duration, const std::string& messageId)
{
    m_eventName = "game_push_scheduled";
    SetDictValue<AppActionID>(uniqueId);
    SetDictValue<AppActionBody>(title);
    SetDictValue<AppActionDuration>(duration);
    SetDictValue<AppActionContext>(messageId);
}

// Has no duration, unlike the scheduled and verified events; the unique id ties it to them.
PushNotificationSession::PushNotificationSession(const std::string& uniqueId, const std::string& title,
                                                 const std::string& messageId)
{
    m_eventName = "game_push_session";
    SetDictValue<AppActionID>(uniqueId);
    SetDictValue<AppActionBody>(title);
    SetDictValue<AppActionContext>(messageId);
}

PushNotificationPushVerified::PushNotificationPushVerified(const std::string& uniqueId, std::int64_t duration,
                                                           const std::string& title, const std::string& messageId,
                                                           bool verified, const std::string& context)
{
    m_eventName = "game_push_verified";
    SetDictValue<AppActionID>(uniqueId);
    SetDictValue<AppActionDuration>(duration);
    SetDictValue<AppActionContext>(messageId);
    SetDictValue<AppActionBody>(title);
    SetDictValue<AppActionVerified>(verified);
    // The context goes under the type key because the message id already occupies the context key.
    SetDictValue<AppActionType>(context);
}

EventInfoErrorSchema::EventInfoErrorSchema(const std::string& rawJson, const ParameterDefinition& definition,
                                           const std::string& valueText, const std::string& joinId,
                                           const std::string& eventName)
{
    m_eventName = "event_info_error";
    // Turned off for this event alone. It carries a value that is being reported as an error, and
    // checking it in turn could lead to a report about the report.
    m_validateEvents = false;
    SetDictValue<VeryLongString>(rawJson);
    SetDictValue<AppActionContext>(definition.field);
    // Joins type and length into one text: a data type "varchar" with length 64 gives
    // "varchar(64)".
    SetDictValue<AppActionType>(definition.dataType + "(" + std::to_string(definition.length) + ")");
    // Keeps at most the first 256 bytes: a text of 300 is cut to 256, one of exactly 256 stays
    // whole. The limit counts bytes, not characters.
    SetDictValue<AppActionBody>(valueText.size() > 256 ? valueText.substr(0, 256) : valueText);
    SetDictValue<EventJointID>(joinId);
    // Names the event the error is about; m_eventName holds the name of this report itself.
    SetDictValue<AppActionID>(eventName);
}

// Uses one generic parameter template twice, once for text and once for a number. Unlike the error
// event above, it leaves m_validateEvents as the base class set it.
EventValidationTestSchema::EventValidationTestSchema(const std::string& text, float number)
{
    m_eventName = "event_validation_test";
    SetDictValue<GenericParameter0<std::string>>(text);
    SetDictValue<GenericParameter0<float>>(number);
}

#undef ZR_SET_TEXT_IF

} // namespace ZRAnalytics::Analytics
