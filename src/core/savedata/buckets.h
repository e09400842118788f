/*
 * Splits the saved values into tables, one class for each, where a class only hands BucketBase an
 * id and a list of parameter keys. The save-data manager builds the buckets, collects their keys
 * through AddKeys and from then on finds a value's bucket by the text of its parameter key, so
 * callers name a key constant and not a bucket. The constants are static and can be used without a
 * bucket object. A key has to stand both as a constant and in its constructor's list, because the
 * list alone decides what the bucket owns.
 */
#pragma once

#include "core/savedata/bucket_base.h"

#include <string_view>

/// Every save bucket of the core layer: its id (the preference key) and the parameter keys it owns. The first fourteen
/// are the core's own, registered in this order; the next five come with the back-end plug-in; the push
/// notifications bucket comes with the game; the last four are declared for games that want them.
namespace ZRCore::SaveData {

/// The installation's identity.
class BucketDevice final : public BucketBase {
public:
    // The bucket is loaded and stored under this text. With a changed id it would find nothing of
    // what was saved before, while the old entry stayed in the preference store.
    static constexpr std::string_view BUCKET_KEY = "BUCKET_DEVICE";
    // Lookups compare this text exactly, case included. Renaming the constant changes nothing in
    // the saved data; changing the text makes a different key.
    static inline const SaveKey VENDOR_ID{"vendor_id"};

    // The id is converted by hand because a string_view does not turn into a std::string
    // implicitly. The braces copy the static keys into the bucket's own list, from which AddKeys
    // registers them.
    BucketDevice() : BucketBase(std::string(BUCKET_KEY), {VENDOR_ID}) {}
};

/// Usage statistics: boots, sessions, plays and install facts.
class BucketUseStats final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_USE_STATS";
    // stats_boot_count_this_version begins with this text. DeleteKeyAndSubkeys matches by prefix,
    // so on this key it removes both counts, while DeleteKey removes this one alone.
    static inline const SaveKey BOOT_COUNT{"stats_boot_count"};
    static inline const SaveKey BOOT_COUNT_THIS_VERSION{"stats_boot_count_this_version"};
    // Also a prefix of the per-version key below, so a transfer with subkeys moves both: with the
    // new key "sessions", the second value arrives as "sessions_this_version".
    static inline const SaveKey SESSION_COUNT{"stats_session_count"};
    static inline const SaveKey SESSION_COUNT_THIS_VERSION{"stats_session_count_this_version"};
    static inline const SaveKey INSTALL_TIME{"stats_install_time"};
    static inline const SaveKey SESSION_FINISHED_TIME_STAMP{"stats_session_finished_time_stamp"};
    // The texts from here on have no stats_ in front. A single map holds the keys of all
    // registered buckets, so a later bucket that lists one of these texts does not get it.
    static inline const SaveKey ACCUMULATIVE_SESSION_TIME{"accumulative_session_time"};
    static inline const SaveKey TOTAL_NUMBER_OF_PLAYS{"total_number_of_plays"};
    static inline const SaveKey INTERSTITIALS_WATCHED{"interstitials_watched"};
    static inline const SaveKey CURRENT_INSTALL_VERSION{"current_install_version"};
    static inline const SaveKey ORIGINAL_INSTALL_VERSION{"original_install_version"};

    // The order of the list does not matter to lookups, which go by text. What counts is that all
    // eleven constants above are in it.
    BucketUseStats()
        : BucketBase(std::string(BUCKET_KEY),
                     {BOOT_COUNT, BOOT_COUNT_THIS_VERSION, SESSION_COUNT, SESSION_COUNT_THIS_VERSION, INSTALL_TIME,
                      SESSION_FINISHED_TIME_STAMP, ACCUMULATIVE_SESSION_TIME, TOTAL_NUMBER_OF_PLAYS,
                      INTERSTITIALS_WATCHED, CURRENT_INSTALL_VERSION, ORIGINAL_INSTALL_VERSION})
    {
    }
};

/// Debugging options.
class BucketDebug final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_DEBUG";
    static inline const SaveKey DEBUGGER_SETTINGS{"debugger_settings"};

    BucketDebug() : BucketBase(std::string(BUCKET_KEY), {DEBUGGER_SETTINGS}) {}
};

/// The game-core services: progress, the local bank and the survey.
class BucketGameCore final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAME_CORE";
    // last_active_progress_manager_level_index contains this text but does not begin with it, so
    // deleting this key with its subkeys leaves the last active index in place.
    static inline const SaveKey PROGRESS_MANAGER_LEVEL_INDEX{"progress_manager_level_index"};
    static inline const SaveKey PROGRESS_MANAGER_STAGE_INDEX{"progress_manager_stage_index"};
    static inline const SaveKey CURRENT_LEVEL_DURATION{"current_level_duration"};
    static inline const SaveKey CURRENT_LEVEL_AD_WATCHED_DURATION{"current_level_ad_watched_duration"};
    static inline const SaveKey LAST_STAGE_COMPLETED{"last_stage_completed"};
    static inline const SaveKey SIMPLE_BANK_MONEY_CORE{"simple_bank_money_core"};
    static inline const SaveKey LAST_ACTIVE_PROGRESS_MANAGER_LEVEL_INDEX{"last_active_progress_manager_level_index"};
    static inline const SaveKey LAST_ACTIVE_PROGRESS_MANAGER_STAGE_INDEX{"last_active_progress_manager_stage_index"};
    // Case is significant: level_attempt_count would be another key, and no bucket here owns it.
    static inline const SaveKey LEVEL_ATTEMPT_COUNT{"LEVEL_ATTEMPT_COUNT"};
    // The stored name is CURRENT_CLIENT_ID, so a search through a saved table has to use that text
    // and not the constant's name.
    static inline const SaveKey CLIENT_ID{"CURRENT_CLIENT_ID"};
    static inline const SaveKey SURVEY_TIMES_SHOWN{"SURVEY_TIMES_SHOWN"};
    // Separate from GAME_POPUP_TIMES_SHOWN in BucketSubscription: the texts differ, so each key
    // has its own owner and its own value.
    static inline const SaveKey SURVEY_GAME_POPUP_TIMES_SHOWN{"SURVEY_GAME_POPUP_TIMES_SHOWN"};
    static inline const SaveKey SURVEY_BOOT_COUNT_LAST_SHOWN{"SURVEY_BOOT_COUNT_LAST_SHOWN"};
    static inline const SaveKey SURVEY_TIMES_CLOSED{"SURVEY_TIMES_CLOSED"};

    // A new constant above needs an entry here too. Without it FindBucket logs an error for the
    // key, a read returns the caller's default and a write is dropped.
    BucketGameCore()
        : BucketBase(std::string(BUCKET_KEY),
                     {PROGRESS_MANAGER_LEVEL_INDEX, PROGRESS_MANAGER_STAGE_INDEX, CURRENT_LEVEL_DURATION,
                      CURRENT_LEVEL_AD_WATCHED_DURATION, LAST_STAGE_COMPLETED, SIMPLE_BANK_MONEY_CORE,
                      LAST_ACTIVE_PROGRESS_MANAGER_LEVEL_INDEX, LAST_ACTIVE_PROGRESS_MANAGER_STAGE_INDEX,
                      LEVEL_ATTEMPT_COUNT, CLIENT_ID, SURVEY_TIMES_SHOWN, SURVEY_GAME_POPUP_TIMES_SHOWN,
                      SURVEY_BOOT_COUNT_LAST_SHOWN, SURVEY_TIMES_CLOSED})
    {
    }
};

/// The tracking-consent prompt's answers.
class BucketCore final : public BucketBase {
public:
    // Ids must be unique among the registered buckets, since AddBucket refuses a taken id unless
    // told to replace its holder. BUCKET_CORE and BUCKET_GAME_CORE are two separate entries.
    static constexpr std::string_view BUCKET_KEY = "BUCKET_CORE";
    // Read as a bool with a false default, IDFA_HARD_ACCEPTED gives false both for a stored 0 and
    // for no value at all; a second key can tell the two cases apart.
    static inline const SaveKey IDFA_HARD_ANSWERED{"IDFA_HARD_ANSWERED"};
    static inline const SaveKey IDFA_HARD_ACCEPTED{"IDFA_HARD_ACCEPTED"};

    BucketCore() : BucketBase(std::string(BUCKET_KEY), {IDFA_HARD_ANSWERED, IDFA_HARD_ACCEPTED}) {}
};

/// Advertising counters.
class BucketAds final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ADS";
    static inline const SaveKey ADS_WATCHED{"ads_watched"};
    static inline const SaveKey FREE_NO_ADS_TIME{"free_no_ads_time"};
    static inline const SaveKey HAS_PURCHASED_NO_ADS{"has_purchased_no_ads"};
    static inline const SaveKey CUSTOM_FIREBASE_AD{"custom_firebase_ad"};
    // Stored under the short text "cash". The core buckets register their keys before those of the
    // game, so a game bucket that also lists "cash" leaves the key with this one, and its reads
    // and writes through the manager land here.
    static inline const SaveKey ADS_BREAK_CURRENCY{"cash"};
    static inline const SaveKey TOTAL_INT_IMPRESSIONS_REVENUE{"total_int_impressions_revenue"};
    static inline const SaveKey TOTAL_INT_IMPRESSIONS_WATCHED{"total_int_impressions_watched"};

    BucketAds()
        : BucketBase(std::string(BUCKET_KEY),
                     {ADS_WATCHED, FREE_NO_ADS_TIME, HAS_PURCHASED_NO_ADS, CUSTOM_FIREBASE_AD, ADS_BREAK_CURRENCY,
                      TOTAL_INT_IMPRESSIONS_REVENUE, TOTAL_INT_IMPRESSIONS_WATCHED})
    {
    }
};

/// Consent records, under the consent id as sub-key.
class BucketGDPR final : public BucketBase {
public:
    // Nothing puts BUCKET_ in front of an id; this exact text is the preference key.
    static constexpr std::string_view BUCKET_KEY = "GDPR";
    // One list entry serves every consent id, because FindBucket looks up the parameter key alone
    // and the sub-key only takes part in the search inside the bucket. The trailing underscore
    // belongs to the text.
    static inline const SaveKey AGREED{"agreed_"};
    // time_agreed_ contains agreed_ but does not begin with it, so deleting AGREED with its
    // subkeys keeps the times.
    static inline const SaveKey TIME_AGREED{"time_agreed_"};

    BucketGDPR() : BucketBase(std::string(BUCKET_KEY), {AGREED, TIME_AGREED}) {}
};

/// Cross-promotion impressions.
class BucketXPromo final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_XPROMO";
    static inline const SaveKey IMPRESSIONS_COUNT{"impressions_count"};
    // campaign_index_timestamp_ begins with this text, so deleting CAMPAIGN_INDEX with its subkeys
    // takes the timestamps as well. DeleteKey with a sub-key removes a single index.
    static inline const SaveKey CAMPAIGN_INDEX{"campaign_index_"};
    static inline const SaveKey CAMPAIGN_INDEX_TIMESTAMP{"campaign_index_timestamp_"};
    // campaign_impression_index_ does not begin with campaign_index_, so these values survive a
    // prefix deletion of CAMPAIGN_INDEX.
    static inline const SaveKey CAMPAIGN_IMPRESSION_COUNT{"campaign_impression_index_"};

    BucketXPromo()
        : BucketBase(std::string(BUCKET_KEY),
                     {IMPRESSIONS_COUNT, CAMPAIGN_INDEX, CAMPAIGN_INDEX_TIMESTAMP, CAMPAIGN_IMPRESSION_COUNT})
    {
    }
};

/// The music and sound switches.
class BucketAudio final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "Audio";
    // Read with GetBool, a stored 1 is true and a stored 0 false. With no stored value, an old
    // preference under the same text is tried before the caller's default.
    static inline const SaveKey MUSIC_ENABLED{"MUSIC_ENABLED"};
    static inline const SaveKey SFX_ENABLED{"SFX_ENABLED"};

    BucketAudio() : BucketBase(std::string(BUCKET_KEY), {MUSIC_ENABLED, SFX_ENABLED}) {}
};

/// The rating prompt.
class BucketRating final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_RATING";
    static inline const SaveKey RATING_SHOWN{"RATING_SHOWN"};

    BucketRating() : BucketBase(std::string(BUCKET_KEY), {RATING_SHOWN}) {}
};

/// The haptics switch.
class BucketHaptic final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";
    static inline const SaveKey HAPTIC_ENABLED{"haptic_enabled"};

    BucketHaptic() : BucketBase(std::string(BUCKET_KEY), {HAPTIC_ENABLED}) {}
};

/// The offline analytics pages, under the page number as sub-key.
class BucketAnalyticsProviderLocalStorage final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE";
    // A page's count and its JSON are separate entries. Deleting ITEM_COUNT with its subkeys
    // removes the counts of all pages and none of the JSON, so clearing the pages takes both keys.
    static inline const SaveKey ITEM_COUNT{"item_count"};
    static inline const SaveKey ITEM_JSON{"item_json"};

    BucketAnalyticsProviderLocalStorage() : BucketBase(std::string(BUCKET_KEY), {ITEM_COUNT, ITEM_JSON}) {}
};

/// The analytics hub.
class BucketAnalytics final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ANALYTICS";
    static inline const SaveKey SENT_PLAYER_INSTALL_EVENT{"sent_player_install_event"};

    BucketAnalytics() : BucketBase(std::string(BUCKET_KEY), {SENT_PLAYER_INSTALL_EVENT}) {}
};

/// Install attribution and conversion values.
class BucketAttribution final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ATTRIBUTION";
    static inline const SaveKey MIGRATED_TO_APPSFLYER_KEY{"migrated_to_appsflyer"};
    // The attr_ in front keeps these totals distinct from the ones in BucketAds, which matters
    // because key texts share one map across buckets.
    static inline const SaveKey TOTAL_IMPRESSIONS_KEY{"attr_total_impressions"};
    static inline const SaveKey TOTAL_REVENUE_KEY{"attr_total_revenue"};
    static inline const SaveKey CURRENT_CV_KEY{"current_cv"};
    static inline const SaveKey REVENUE_SINCE_LAST_CV_UPDATE_KEY{"revenue_since_last_cv_update"};
    static inline const SaveKey SESSION_TIME_SINCE_LAST_CV_UPDATE_KEY{"session_time_since_last_cv_update"};

    BucketAttribution()
        : BucketBase(std::string(BUCKET_KEY),
                     {MIGRATED_TO_APPSFLYER_KEY, TOTAL_IMPRESSIONS_KEY, TOTAL_REVENUE_KEY, CURRENT_CV_KEY,
                      REVENUE_SINCE_LAST_CV_UPDATE_KEY, SESSION_TIME_SINCE_LAST_CV_UPDATE_KEY})
    {
    }
};

/// Client A/B groups, under the test id as sub-key.
class BucketClientAB final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_CLIENT_AB";
    // A new test needs a new sub-key and no new constant. DeleteKeyAndSubkeys on this key clears
    // the groups of all tests at once.
    static inline const SaveKey AB_TEST_GROUP{"AB_TEST_GROUP"};

    BucketClientAB() : BucketBase(std::string(BUCKET_KEY), {AB_TEST_GROUP}) {}
};

/// Cross-promotion slots, mostly under the location name as sub-key.
class BucketCrossPromotion final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_CROSS_PROMOTION";
    // Constants and texts differ in this bucket: CROSSPROMO_BOOT_COUNTER is stored as
    // interstitial_boot_counter and CROSSPROMO_ADD_COUNTER as banner_counter.
    static inline const SaveKey CROSSPROMO_BOOT_COUNTER{"interstitial_boot_counter"};
    static inline const SaveKey CROSSPROMO_BOOT_FIRST{"interstitial_boot_first"};
    static inline const SaveKey INTERSTITITAL_SHOWN_TIMESTAMP{"interstitial_shown_timestamp"};
    static inline const SaveKey INTERSTITITAL_SHOWN_THIS_SESSION{"interstitial_shown_this_session"};
    static inline const SaveKey CROSSPROMO_ADD_COUNTER{"banner_counter"};
    static inline const SaveKey CROSSPROMO_ADD_FIRST{"banner_first"};
    // Hash, index and day are three keys, so clearing what is kept for one location takes a
    // DeleteKey with its sub-key on each of them.
    static inline const SaveKey PROMOTION_HASH{"CrossPromotionLocHash"};
    static inline const SaveKey PROMOTION_INDEX{"CrossPromotionLocIndex"};
    static inline const SaveKey PROMOTION_DAY{"CrossPromotionLocDay"};

    BucketCrossPromotion()
        : BucketBase(std::string(BUCKET_KEY),
                     {CROSSPROMO_BOOT_COUNTER, CROSSPROMO_BOOT_FIRST, INTERSTITITAL_SHOWN_TIMESTAMP,
                      INTERSTITITAL_SHOWN_THIS_SESSION, CROSSPROMO_ADD_COUNTER, CROSSPROMO_ADD_FIRST, PROMOTION_HASH,
                      PROMOTION_INDEX, PROMOTION_DAY})
    {
    }
};

/// The store's products.
class BucketProducts final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_PRODUCTS";
    static inline const SaveKey UPGRADE_RESTORE_REQUIRED{"upgrade_restore_required"};
    // FindBucket knows this key only with its trailing underscore; the sub-key is passed
    // separately and must not be part of the parameter key.
    static inline const SaveKey VIDEO_REWARD_KEY{"VIDEO_REWARD_KEY_"};

    BucketProducts() : BucketBase(std::string(BUCKET_KEY), {UPGRADE_RESTORE_REQUIRED, VIDEO_REWARD_KEY}) {}
};

/// Subscription offers.
class BucketSubscription final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_SUBSCRIPTIONS";
    // This text and the next share only BOOT_POPUP_, and neither begins with the other, so a
    // prefix deletion of one leaves the other.
    static inline const SaveKey BOOT_POPUP_TIMES_SHOWN{"BOOT_POPUP_TIMES_SHOWN"};
    static inline const SaveKey BOOT_POPUP_BOOT_COUNT_LAST_SHOWN{"BOOT_POPUP_BOOT_COUNT_LAST_SHOWN"};
    static inline const SaveKey GAME_POPUP_TIMES_SHOWN{"GAME_POPUP_TIMES_SHOWN"};

    BucketSubscription()
        : BucketBase(std::string(BUCKET_KEY),
                     {BOOT_POPUP_TIMES_SHOWN, BOOT_POPUP_BOOT_COUNT_LAST_SHOWN, GAME_POPUP_TIMES_SHOWN})
    {
    }
};

/// Special offers, mostly under the offer's object id as sub-key.
class BucketSpecialOffer final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_SPECIAL_OFFER";
    static inline const SaveKey LAST_OFFER_TIME{"last_offer_time"};
    // The repeat state is spread over four keys. Resetting one offer means a DeleteKey with its
    // sub-key on each; a prefix deletion of one key would clear that value for every offer
    // instead.
    static inline const SaveKey REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN{"repeat_cooldown_boots_at_last_shown"};
    static inline const SaveKey REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN{"repeat_cooldown_sessions_at_last_shown"};
    static inline const SaveKey REPEAT_COOLDOWN_LAST_SHOWN_TIME{"repeat_cooldown_last_shown_time"};
    static inline const SaveKey REPEAT_SHOWN_COUNT{"repeat_shown_count"};

    BucketSpecialOffer()
        : BucketBase(std::string(BUCKET_KEY),
                     {LAST_OFFER_TIME, REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN, REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN,
                      REPEAT_COOLDOWN_LAST_SHOWN_TIME, REPEAT_SHOWN_COUNT})
    {
    }
};

/// Local push notifications.
class PushNotificationsBucket final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "PUSH_NOTIFICATIONS";
    static inline const SaveKey PUSH_NOTIFICATION_ENABLED{"PUSH_NOTIFICATION_ENABLED"};
    static inline const SaveKey PUSH_NOTIFICATION_ANSWERED{"PUSH_NOTIFICATION_ANSWERED"};
    static inline const SaveKey PUSH_NOTIFICATION_COUNT{"PUSH_NOTIFICATION_COUNT"};
    static inline const SaveKey SCHEDULED_PUSH_NOTIFICATIONS{"SCHEDULED_PUSH_NOTIFICATIONS"};

    PushNotificationsBucket()
        : BucketBase(std::string(BUCKET_KEY), {PUSH_NOTIFICATION_ENABLED, PUSH_NOTIFICATION_ANSWERED,
                                               PUSH_NOTIFICATION_COUNT, SCHEDULED_PUSH_NOTIFICATIONS})
    {
    }
};

/// A bank kept in save data; registered only by a game that adds it.
class BucketBank final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_BANK";
    // The spelling "ammount" is part of the stored name. Any other spelling is another key, and
    // amounts saved under this one would no longer be found.
    static inline const SaveKey BANK_CURRENCY_AMMOUNT{"bank_currency_ammount"};
    static inline const SaveKey BANK_CURRENCY_GIFT_REGISTRATION{"bank_currency_gift_registration"};

    // As long as no game adds this bucket, its two keys have no owner here: KeyExists is false,
    // reads give the default with an error logged, and writes are dropped.
    BucketBank() : BucketBase(std::string(BUCKET_KEY), {BANK_CURRENCY_AMMOUNT, BANK_CURRENCY_GIFT_REGISTRATION}) {}
};

/// Missions; registered only by a game that adds it.
class BucketMission final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_MISSION";
    static inline const SaveKey CURRENT_QUEST_INDEX{"current_quest_index"};

    BucketMission() : BucketBase(std::string(BUCKET_KEY), {CURRENT_QUEST_INDEX}) {}
};

/// The palette; registered only by a game that adds it.
class BucketPalette final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_PALETTE";
    static inline const SaveKey COLOR_BLIND_ON{"COLOR_BLIND_ON"};

    BucketPalette() : BucketBase(std::string(BUCKET_KEY), {COLOR_BLIND_ON}) {}
};

/// Quests; registered only by a game that adds it.
class BucketQuests final : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_QUESTS";
    // subQuestComplete does not begin with questComplete, and its capital Q differs as well, so
    // prefix operations on the quest keys leave the subquest keys alone.
    static inline const SaveKey QUEST_COMPLETE{"questComplete"};
    static inline const SaveKey QUEST_ACTIVE{"questActive"};
    static inline const SaveKey SUBQUEST_COMPLETE{"subQuestComplete"};
    static inline const SaveKey SUBQUEST_STEP{"subQuestStep"};
    static inline const SaveKey ELEMENT_IS_RUNNING{"elementIsRunning"};
    static inline const SaveKey OBJECTIVE_ACCUMULATION{"objectiveAccumulation"};

    // Keys enter the lookup map in the AddKeys pass of SaveDataManager::Initialise, so a game
    // hands this bucket over in CreateProjectBuckets, which runs before that pass.
    BucketQuests()
        : BucketBase(std::string(BUCKET_KEY), {QUEST_COMPLETE, QUEST_ACTIVE, SUBQUEST_COMPLETE, SUBQUEST_STEP,
                                               ELEMENT_IS_RUNNING, OBJECTIVE_ACCUMULATION})
    {
    }
};

} // namespace ZRCore::SaveData
