/*
 * Gives analytics values typed keys, so that a key's text and its value type are fixed together at
 * compile time and can still be read at run time through one base class. A single macro table is
 * expanded into one class per row, and templates add numbered keys for values that have no row of
 * their own. Both kinds find their runtime type through ValueTypeOf, and GetParameterType hands
 * out one shared object per key class. The keys carry no values themselves; they only describe
 * them. The declaration order matters: the type mapping must come before the classes that use it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

/// The analytics keys: one small stateless class per key, whose name is the key text on the wire and whose value
/// type is declared with it. Every key object of the process comes from one pool.
namespace ZRAnalytics::Analytics::AnalyticParameterTypes {

/// A key's declared value type.
enum class ValueType { Bool, Int32, Int64, Float32, Float64, Text };

// The general template is declared but has no body, so a value type without a specialization below
// breaks the build instead of getting some default. The match is on the exact type and nothing is
// converted: a key declared with const char* or std::string_view does not become Text. To support
// another type, add an enumerator to ValueType and a specialization here, and check the code that
// switches on ValueType.
template <class T>
constexpr ValueType ValueTypeOf();
// Each specialization has to be declared before the first use of ValueTypeOf with that type, which
// is why they all stand above the key classes. They are constexpr and therefore implicitly inline,
// so including this header in many source files does not produce duplicate definitions.
template <>
constexpr ValueType ValueTypeOf<bool>()
{
    return ValueType::Bool;
}
// On the usual platforms std::int32_t is plain int, so a key written with int arrives here as
// well.
template <>
constexpr ValueType ValueTypeOf<std::int32_t>()
{
    return ValueType::Int32;
}
// Which built-in type std::int64_t names depends on the platform: it may be long or long long, and
// the other one has no mapping even when it is just as wide. Declare keys with std::int64_t itself
// so that they build everywhere.
template <>
constexpr ValueType ValueTypeOf<std::int64_t>()
{
    return ValueType::Int64;
}
// The two floating-point widths stay apart. AppAdBid is declared with float and reports Float32,
// while AppAdPublisherRevenue is declared with double and reports Float64, so changing a row's
// type also changes what Type() tells its callers.
template <>
constexpr ValueType ValueTypeOf<float>()
{
    return ValueType::Float32;
}
template <>
constexpr ValueType ValueTypeOf<double>()
{
    return ValueType::Float64;
}
// Text stands for an owning std::string, so the Value of a text key keeps its own characters and
// does not depend on the lifetime of a buffer elsewhere.
template <>
constexpr ValueType ValueTypeOf<std::string>()
{
    return ValueType::Text;
}

// The runtime view of a key, for code that holds different keys behind one reference type and
// cannot name their classes. It has no data members, which lets derived keys be created as const
// objects without an initializer. Code that does know the class can use its nested Value type at
// compile time instead. A new key class must override both Name and Type, or it stays abstract and
// GetParameterType cannot create it.
class BaseParameterType {
public:
    // Virtual so that a key deleted through a base pointer is destroyed correctly. Objects
    // obtained from GetParameterType are statics and must not be deleted at all.
    virtual ~BaseParameterType() = default;
    // Returns a new string on each call, so the result stays valid independently of the key, but a
    // caller that needs it repeatedly in a hot path does better to keep it.
    virtual std::string Name() const = 0;
    // Reports the declared type only. Nothing in this class compares it with a value, so code that
    // pairs a key with a value has to use the matching type itself, best taken from the key's
    // Value alias.
    virtual ValueType Type() const = 0;
};

/// The pooled key object of class K, made on first use.
template <class K>
const K& GetParameterType()
{
    // A function-local static is built on the first call, and the language makes that step
    // thread-safe, so keys can be requested from any thread and during static initialization of
    // other files. Each class K has its own instance, and later calls with the same K return the
    // same object, so callers may keep the reference but do not own it. Because the object is
    // const and has no initializer, K needs a usable default constructor and no uninitialized data
    // members.
    static const K s_key;
    return s_key;
}

/// The table of keys: class, key text, value type.
#define ZR_ANALYTICS_KEYS(X)                                                                                           \
    X(AppActionAccepted, "app_action_accepted", bool)                                                                  \
    X(AppActionContext, "app_action_context", std::string)                                                             \
    X(AppActionID, "app_action_id", std::string)                                                                       \
    X(AppActionType, "app_action_type", std::string)                                                                   \
    X(AppActionBody, "app_action_body", std::string)                                                                   \
    X(AppActionValue, "app_action_value", std::int32_t)                                                                \
    X(AppActionDuration, "app_action_duration", std::int64_t)                                                          \
    X(AppActionVerified, "app_action_verified", bool)                                                                  \
    X(AppAdBid, "app_ad_bid_usd", float)                                                                               \
    X(AppAdContext, "app_ad_context", std::string)                                                                     \
    X(AppAdRejectionCauseSystem, "app_ad_rejection_cause_system", std::string)                                         \
    X(AppAdRejectionCauseMediator, "app_ad_rejection_cause_mediator", std::string)                                     \
    X(VeryLongString, "very_long_string", std::string)                                                                 \
    X(AppAdCompetitorBestMediatorName, "app_ad_competitor_best_mediator_name", std::string)                            \
    X(AppAdAllCompetitorsAuctionResultJson, "app_ad_competitors_auction_result_json", std::string)                     \
    X(AppAdCountry, "app_ad_country", std::string)                                                                     \
    X(AppAdCurrency, "app_ad_currency", std::string)                                                                   \
    X(AppAdData, "app_ad_data", std::string)                                                                           \
    X(AppAdGroupID, "app_ad_group_id", std::string)                                                                    \
    X(AppAdGroupName, "app_ad_group_name", std::string)                                                                \
    X(AppAdGroupPriority, "app_ad_group_priority", std::int32_t)                                                       \
    X(AppAdGroupType, "app_ad_group_type", std::string)                                                                \
    X(AppAdImpressionID, "app_ad_impression_id", std::string)                                                          \
    X(AppAdImpressionsCount, "app_ad_impressions_count", std::int32_t)                                                 \
    X(AppAdID, "app_ad_id", std::string)                                                                               \
    X(AppAdLoadTime, "app_ad_load_time", std::int64_t)                                                                 \
    X(AppAdPlayerScore, "app_ad_player_score", double)                                                                 \
    X(AppAdThresholdValue, "app_ad_threshold_value", double)                                                           \
    X(AppAdTime, "app_ad_time", std::int64_t)                                                                          \
    X(AppAdLocation, "app_ad_location", std::string)                                                                   \
    X(AppAdABGroup, "app_ad_ab_group", std::string)                                                                    \
    X(AppAdSegmentName, "app_ad_segment_name", std::string)                                                            \
    X(AppAdNetworkName, "app_ad_network_name", std::string)                                                            \
    X(AppAdNetworkPlacementID, "app_ad_network_placement_id", std::string)                                             \
    X(AppAdNoFill, "app_ad_no_fill", bool)                                                                             \
    X(AppAdPartitionIndex, "app_ad_partition_index", std::int32_t)                                                     \
    X(AppAdPrecision, "app_ad_precision", std::string)                                                                 \
    X(AppAdProvider, "app_ad_provider", std::string)                                                                   \
    X(AppAdPublisherRevenue, "app_ad_publisher_revenue", double)                                                       \
    X(AppAdCompetitorBestBid, "app_ad_competitor_best_bid", double)                                                    \
    X(AppAdLifetimeRevenue, "app_ad_lifetime_revenue", double)                                                         \
    X(AppAdSimulation, "app_ad_simulation", bool)                                                                      \
    X(MediatorBid, "mediator_bid", double)                                                                             \
    X(XPromoAdSetId, "xpromo_adset_id", std::string)                                                                   \
    X(AppAdStackCount, "app_ad_stack_count", std::int32_t)                                                             \
    X(AppAdStageIndex, "app_ad_stage_index", std::int32_t)                                                             \
    X(AppAdType, "app_ad_type", std::string)                                                                           \
    X(AppAdUniqueId, "app_ad_unique_id", std::string)                                                                  \
    X(AppAdUnitFormat, "app_ad_unit_format", std::string)                                                              \
    X(AppAdUnitID, "app_ad_unit_id", std::string)                                                                      \
    X(AppAdUnitName, "app_ad_unit_name", std::string)                                                                  \
    X(AppAdValue, "app_ad_value", std::int32_t)                                                                        \
    X(AppAdVersion, "app_ad_version", std::string)                                                                     \
    X(AppAttributionContext, "app_attribution_context", std::string)                                                   \
    X(AppAttributionCummulative, "app_attribution_cummulative", float)                                                 \
    X(AppAttributionType, "app_attribution_type", std::string)                                                         \
    X(AppAttributionValue, "app_attribution_value", std::int32_t)                                                      \
    X(AppCampaignBid, "app_campaign_bid", float)                                                                       \
    X(AppCampaignID, "app_campaign_id", std::string)                                                                   \
    X(AppCampaignImpressionIndex, "app_campaign_impression_index", std::int32_t)                                       \
    X(AppCampaignLtv, "app_campaign_ltv", float)                                                                       \
    X(AppCampaignMinBid, "app_campaign_min_bid", float)                                                                \
    X(AppCampaignProbability, "app_campaign_probability", float)                                                       \
    X(AppCampaignTenjinCampaignName, "app_campaign_tenjin_campaign_name", std::string)                                 \
    X(AppCampaignType, "app_campaign_type", std::string)                                                               \
    X(AppCreativeID, "app_creative_id", std::string)                                                                   \
    X(AppCreativeStageType, "app_creative_stage_type", std::string)                                                    \
    X(AppCreativeStageUrl, "app_creative_stage_url", std::string)                                                      \
    X(AppCreativeTargetGameID, "app_creative_target_game_id", std::string)                                             \
    X(AppFrameRate, "app_frame_rate", float)                                                                           \
    X(AppIAPContext, "app_iap_context", std::string)                                                                   \
    X(AppIAPCurrency, "app_iap_currency", std::string)                                                                 \
    X(AppIAPID, "app_iap_id", std::string)                                                                             \
    X(AppIAPPrice, "app_iap_price", float)                                                                             \
    X(AppIAPRestore, "app_iap_restore", bool)                                                                          \
    X(AppInstallID, "app_install_id", std::string)                                                                     \
    X(AppPlayTime, "app_play_time", std::int64_t)                                                                      \
    X(AppSessionID, "app_session_id", std::string)                                                                     \
    X(AppTransactionID, "app_transaction_id", std::int64_t)                                                            \
    X(AppUserLtv, "app_user_ltv", float)                                                                               \
    X(EventInfoCreated, "event_info_created", std::int64_t)                                                            \
    X(EventInfoCreatedNTP, "event_info_created_ntp", std::int64_t)                                                     \
    X(EventInfoSubmitted, "event_info_submitted", std::int64_t)                                                        \
    X(EventInfoTimezoneOffset, "event_info_timezone_offset", std::int32_t)                                             \
    X(EventInfoType, "event_info_type", std::string)                                                                   \
    X(EventJointID, "event_join_id", std::string)                                                                      \
    X(GameReinstall, "game_reinstall", bool)                                                                           \
    X(GameAdvertiserID, "game_advertiser_id", std::string)                                                             \
    X(GameAppsFlyerID, "game_appsflyer_id", std::string)                                                               \
    X(GameBootCount, "game_boot_count", std::int32_t)                                                                  \
    X(GameBundleName, "bundle_id", std::string)                                                                        \
    X(GameCurrencyAdjustment, "game_currency_adjustment", std::int64_t)                                                \
    X(GameCurrencyBalance, "game_currency_balance", std::int64_t)                                                      \
    X(GameCurrencyContext, "game_currency_context", std::string)                                                       \
    X(GameCurrencyType, "game_currency_type", std::string)                                                             \
    X(GameDeviceAvailableDiskSpace, "game_device_available_disk_space", std::int32_t)                                  \
    X(GameDeviceAvailableRAM, "game_device_available_ram", std::int32_t)                                               \
    X(GameDeviceCountry, "game_device_country", std::string)                                                           \
    X(GameDeviceModel, "game_device_model", std::string)                                                               \
    X(GameDeviceNetworkBandwidth, "game_device_network_bandwidth", float)                                              \
    X(GameDeviceOS, "game_device_os", std::string)                                                                     \
    X(GameDevicePlatform, "game_device_platform", std::string)                                                         \
    X(InstallMode, "install_mode", std::string)                                                                        \
    X(InstallName, "install_name", std::string)                                                                        \
    X(GameDeviceProcessorType, "game_device_processor_type", std::string)                                              \
    X(GameDeviceScreenDPI, "game_device_screen_dpi", float)                                                            \
    X(GameDeviceScreenHeight, "game_device_screen_height", std::int32_t)                                               \
    X(GameDeviceScreenSize, "game_device_screen_size", float)                                                          \
    X(GameDeviceScreenWidth, "game_device_screen_width", std::int32_t)                                                 \
    X(GameDeviceSystemMemory, "game_device_system_memory", std::int32_t)                                               \
    X(GameDeviceType, "game_device_type", std::string)                                                                 \
    X(GameDeviceVersion, "game_device_version", std::string)                                                           \
    X(OstrelSdkVersion, "ostrel_sdk_version", std::string)                                                             \
    X(GameInfoID, "game_info_id", std::string)                                                                         \
    X(GameItemContext, "game_item_context", std::string)                                                               \
    X(GameItemType, "game_item_type", std::string)                                                                     \
    X(GameItemValue, "game_item_value", std::int32_t)                                                                  \
    X(GameLevelContext, "game_level_context", std::string)                                                             \
    X(GameLevelID, "game_level_id", std::string)                                                                       \
    X(GameLevelType, "game_level_type", std::string)                                                                   \
    X(GameLevelValue, "game_level_value", std::int32_t)                                                                \
    X(GameLoadDuration, "game_load_duration", float)                                                                   \
    X(GamePlayerID, "game_player_id", std::string)                                                                     \
    X(GameSecretHash, "hash", std::string)                                                                             \
    X(GameSegmentId, "game_segment_id", std::string)                                                                   \
    X(GameSessionID, "game_session_id", std::string)                                                                   \
    X(GameSettingsDuration, "game_settings_duration", float)                                                           \
    X(GameSettingsReceived, "game_settings_received", bool)                                                            \
    X(GameStageBalance, "game_stage_balance", std::int32_t)                                                            \
    X(GameStageContext, "game_stage_context", std::string)                                                             \
    X(GameStageCount, "game_stage_count", std::int32_t)                                                                \
    X(GameStageDistance, "game_stage_distance", float)                                                                 \
    X(GameStageDuration, "game_stage_duration", std::int64_t)                                                          \
    X(GameStageEnvObjectCount, "game_stage_env_object_count", std::int32_t)                                            \
    X(GameStageEnvObjectDamage, "game_stage_env_object_damage", std::int32_t)                                          \
    X(GameStageEnvObjectHealth, "game_stage_env_object_health", std::int32_t)                                          \
    X(GameStageEnvObjectID, "game_stage_env_object_id", std::string)                                                   \
    X(GameStageEnvObjectType, "game_stage_env_object_type", std::string)                                               \
    X(GameStageID, "game_stage_id", std::string)                                                                       \
    X(GameStageItem, "game_stage_item", std::string)                                                                   \
    X(GameStageOutcome, "game_stage_outcome", std::string)                                                             \
    X(GameStagePlayerObjectCount, "game_stage_player_object_count", std::int32_t)                                      \
    X(GameStagePlayerObjectDamage, "game_stage_player_object_damage", std::int32_t)                                    \
    X(GameStagePlayerObjectHealth, "game_stage_player_object_health", std::int32_t)                                    \
    X(GameStagePlayerObjectID, "game_stage_player_object_id", std::string)                                             \
    X(GameStagePlayerObjectType, "game_stage_player_object_type", std::string)                                         \
    X(GameStagePosition, "game_stage_position", std::int32_t)                                                          \
    X(GameStageProgression, "game_stage_progression", float)                                                           \
    X(GameStageRewardID, "game_stage_reward_id", std::string)                                                          \
    X(GameStageRewardType, "game_stage_reward_type", std::string)                                                      \
    X(GameStageRewardUsed, "game_stage_reward_used", bool)                                                             \
    X(GameStageScore, "game_stage_score", std::int32_t)                                                                \
    X(GameStageType, "game_stage_type", std::string)                                                                   \
    X(GameStageValue, "game_stage_value", std::int32_t)                                                                \
    X(GameVendorID, "game_vendor_id", std::string)                                                                     \
    X(GameMLName, "game_ml_name", std::string)                                                                         \
    X(GameMLValue, "game_ml_value", std::string)                                                                       \
    X(GameMLTreatmentGroup, "game_ml_treatment_group", std::string)                                                    \
    X(GameMLQuestion, "game_ml_question", std::string)

// Turns one table row into one class. The row AppAdBid, "app_ad_bid_usd", float gives a class
// AppAdBid whose Value is float, whose Name() returns "app_ad_bid_usd" and whose Type() returns
// Float32. KeyText must be a string literal, since TEXT is a compile-time constant that views it.
// KeyValue must not contain a bare comma: the preprocessor would split a type such as
// std::pair<int, int> into two arguments. A // comment must not be placed inside the macro,
// because the trailing backslashes would join the following lines to it.
#define ZR_ANALYTICS_DECLARE_KEY(KeyClass, KeyText, KeyValue)                                                          \
    class KeyClass final : public BaseParameterType {                                                                  \
    public:                                                                                                            \
        using Value = KeyValue;                                                                                        \
        static constexpr std::string_view TEXT = KeyText;                                                              \
        std::string Name() const override { return std::string(TEXT); }                                                \
        ValueType Type() const override { return ValueTypeOf<Value>(); }                                               \
    };
// Expands the whole table into classes in this namespace. The class name must be unique or the
// build fails, but two rows with the same text would compile unnoticed, so check the text by hand
// when adding a row. The class name is what C++ code uses and the text is what Name() gives, and
// they may differ: GameBundleName is "bundle_id", GameSecretHash is "hash" and EventJointID is
// "event_join_id". Renaming a class leaves the text as it was, while editing the text changes the
// key seen by whoever reads the events.
ZR_ANALYTICS_KEYS(ZR_ANALYTICS_DECLARE_KEY)
#undef ZR_ANALYTICS_DECLARE_KEY

/// The type word of a generic key: "int", "string", "float", "bool", otherwise "unkown".
template <class T>
constexpr std::string_view GenericTypeWord()
{
    // The choice is made at compile time, separately for each T, and by exact type, as in
    // ValueTypeOf. The returned view points at a string literal and so never dangles. These words
    // become part of the key text, so changing one renames every generic key of that type.
    if constexpr (std::is_same_v<T, std::int32_t>) {
        return "int";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else {
        return "unkown";
    }
}

/// A free key of value type T at an index: "generic_" + type word + "_" + index.
template <class T, int INDEX>
class GenericParameter : public BaseParameterType {
public:
    using Value = T;
    // Builds the text from the two template arguments, so no table row is needed: T = std::string
    // with INDEX = 2 gives "generic_string_2", and T = std::int32_t with INDEX = 0 gives
    // "generic_int_0". The type word keeps keys of different basic types apart at the same index,
    // so "generic_bool_1" and "generic_float_1" can stand side by side in one event. There is no
    // TEXT constant here as there is in the table classes, so code that handles both kinds has to
    // call Name().
    std::string Name() const override
    {
        // The type word is a string_view, which does not join to a string with + before C++26,
        // hence the explicit std::string around it.
        return "generic_" + std::string(GenericTypeWord<T>()) + "_" + std::to_string(INDEX);
    }
    // Uses the same mapping as the table keys, so a generic key with T = float reports Float32
    // just as AppAdBid does. A T that ValueTypeOf does not know fails to build here.
    ValueType Type() const override { return ValueTypeOf<T>(); }
};

// Fixes the index so that the user supplies only the value type: GenericParameter0<float> is named
// "generic_float_0". Value, Name and Type are all inherited. This is a class of its own and not an
// alias, so GetParameterType<GenericParameter0<float>>() and
// GetParameterType<GenericParameter<float, 0>>() return two different objects with equal names.
// Compare such keys by name, or use one form throughout, and do not rely on their addresses.
template <class T>
class GenericParameter0 final : public GenericParameter<T, 0> {
};
// The index tells apart several free values of the same type in one event. GenericParameter0<bool>
// and GenericParameter1<bool> give "generic_bool_0" and "generic_bool_1", whereas using one of
// them twice gives the same text twice.
template <class T>
class GenericParameter1 final : public GenericParameter<T, 1> {
};
template <class T>
class GenericParameter2 final : public GenericParameter<T, 2> {
};
template <class T>
class GenericParameter3 final : public GenericParameter<T, 3> {
};
// The highest index with a named class. A further one needs only the same two-line pattern with
// the next number, and the text follows from the index by itself.
template <class T>
class GenericParameter4 final : public GenericParameter<T, 4> {
};

} // namespace ZRAnalytics::Analytics::AnalyticParameterTypes

namespace ZRAnalytics::Analytics {

/// Name constants offered to game code.
struct Params final {
    // Plain text with no key class or value type attached, so the compiler cannot check what is
    // sent under it. It is also not the text of the GameCurrencyBalance key, which is
    // "game_currency_balance"; the two are not interchangeable.
    static constexpr std::string_view CURRENCY_BALANCE = "currency_balance";
    static constexpr std::string_view UPGRADE_1 = "upgrade_1";
};

// Event names, kept apart from the parameter names in Params. Both structs serve only as named
// scopes: their members are static constexpr and thus implicitly inline, so they are used without
// creating an object and need no definition in a source file. Each constant views a string literal
// and remains valid for the whole run.
struct Events final {
    static constexpr std::string_view TAMRIK_GAME_OVER = "tamrik_game_over";
    static constexpr std::string_view COSMETIC_CHOSEN = "cosmetic_chosen";
    static constexpr std::string_view PAROLE = "parole";
};

} // namespace ZRAnalytics::Analytics
