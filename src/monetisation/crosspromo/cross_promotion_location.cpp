/*
 * Keeps one location's place in its ad list and answers whether pacing lets it show. The index,
 * list hash, day and counters live in the save data under the location's name, while the boot
 * answers and the session's ad count are static and shared by all locations. Ads are added first,
 * then Initialise settles the index against the full list. After that UpdateAd makes the indexed
 * ad current, the getters read that current ad, and BumpIndex moves on without changing it.
 */
#include "monetisation/crosspromo/cross_promotion_location.h"

#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/json/json_serializer.h"
#include "core/logging/debugger.h"
#include "core/savedata/buckets.h"
#include "core/utils/digests.h"
#include "engine/time/time.h"
#include "monetisation/crosspromo/cross_promotion_cache.h"
#include "platform/configuration.h"
#include "server/object_types.h"

#include <ctime>

namespace ZRCrossPromotion::CrossPromotion {

namespace {

using ZRCore::Debugging::Debugger;
using ZRCore::SaveData::BucketCrossPromotion;
using ZRCore::SaveData::SaveKey;
using ZRCore::SaveData::SubKey;
using ZRServer::Requests::CrossPromotionLocationExtension;

/// The setting naming the content host that serves the promotion pictures.
constexpr const char* CONTENT_HOST_SETTING = "hosts.content";

// Without a core the fallback is returned, and the matching setters drop the write, so pacing then
// starts from its defaults on each read.
int GetInt(const SaveKey& key, int fallback, const std::string& name)
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr ? core->GetInt(key, fallback, SubKey(name)) : fallback;
}

void SetInt(const SaveKey& key, int value, const std::string& name)
{
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetInt(key, value, SubKey(name));
    }
}

bool GetBool(const SaveKey& key, const std::string& name)
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    return core != nullptr && core->GetBool(key, false, SubKey(name));
}

void SetBool(const SaveKey& key, bool value, const std::string& name)
{
    if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
        core->SetBool(key, value, SubKey(name));
    }
}

/// Day of the year of the local date, 1 to 366.
int DayOfYear()
{
    const std::time_t now = static_cast<std::time_t>(Engine::Time::NowUnixMilliseconds() / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday + 1;
}

} // namespace

CrossPromotionLocation::CrossPromotionLocation(std::shared_ptr<Info> info, std::vector<std::shared_ptr<Ad>> ads,
                                               std::string name, CrossPromotionCache* cache)
    : m_ads(std::move(ads)), m_locationInfo(std::move(info)), m_name(std::move(name)), m_cache(cache)
{
}

CrossPromotionLocation::~CrossPromotionLocation() = default;

// Only the static state goes; the saved counters stay, so boot pacing carries on from where the
// last run left it.
void CrossPromotionLocation::ResetRunState()
{
    s_canShowCrossPromotionBootsBetween.clear();
    s_adsThisSession = 0;
}

void CrossPromotionLocation::Initialise()
{
    m_index = GetInt(BucketCrossPromotion::PROMOTION_INDEX, 0, m_name);
    // A saved index can lie past the end, after a finished list or a shorter one. With 3 ads and a
    // saved 3, a looping list starts again at 0; a list that does not loop stays at 3 and shows
    // nothing.
    if (GetBoolParam(EXTRAPARAM_LOOPLIST) && m_index >= AdsCount()) {
        m_index = 0;
    }
    SaveIndex();

    const std::string hash = ListHash();
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    const std::string stored =
        core != nullptr ? core->GetString(BucketCrossPromotion::PROMOTION_HASH, "", SubKey(m_name)) : "";
    const bool dailyReset = m_locationInfo && m_locationInfo->dailyReset;
    // A changed list makes the old index meaningless, so the new hash is saved and the list
    // restarts. IsNewDay also saves the day, and it is asked only when the hash matches and the
    // location has a daily reset.
    if (hash != stored || (dailyReset && IsNewDay())) {
        if (core != nullptr) {
            core->SetString(BucketCrossPromotion::PROMOTION_HASH, hash, SubKey(m_name));
        }
        m_index = 0;
        SaveIndex();
    }

    if (IndexInRange()) {
        // An ad that is already current is kept, even if the index was just reset; UpdateAd is
        // what replaces it at the next showing.
        if (!m_currentAd) {
            m_currentAd = m_ads[static_cast<std::size_t>(m_index)];
        }
        if (m_cache != nullptr) {
            m_cache->CacheVideo(m_currentAd->videoUrl);
        }
    }
}

// Compares the saved day with today and saves today when they differ, so a change is reported
// once. With 41 saved on day 42 it saves 42 and returns true, and a second call that day returns
// false. The first call ever finds -1, saves the day and returns false.
bool CrossPromotionLocation::IsNewDay()
{
    // Kept under the location's name as sub-key, so that the key is the bucket's registered one.
    const int today = DayOfYear();
    const int stored = GetInt(BucketCrossPromotion::PROMOTION_DAY, -1, m_name);
    if (stored == -1 || stored != today) {
        SetInt(BucketCrossPromotion::PROMOTION_DAY, today, m_name);
    }
    return stored != -1 && stored != today;
}

// The ads are hashed as a JSON list, so a change in their order alters the hash just as a change
// in their content does.
std::string CrossPromotionLocation::ListHash() const
{
    ZRCore::Json::List list;
    for (const std::shared_ptr<Ad>& ad : m_ads) {
        list.emplace_back(ad->GenerateHashTable(false));
    }
    const std::optional<std::string> text = ZRCore::Utils::JsonSerializer::JsonEncode(ZRCore::Json::Value(list));
    return ZRCore::Utils::Encryption::CalculateMD5Hash(text.value_or(""));
}

void CrossPromotionLocation::SaveIndex()
{
    SetInt(BucketCrossPromotion::PROMOTION_INDEX, m_index, m_name);
}

// The index equals the count once a list that does not loop has run out, so the location stays
// silent until Initialise restarts it.
bool CrossPromotionLocation::CanShow() const
{
    return AdsCount() > 0 && ShowAds() && m_index < AdsCount();
}

bool CrossPromotionLocation::CanShow_TimeBefore() const
{
    // The clock gives seconds and the parameter is in milliseconds. A missing parameter reads as 0
    // and so imposes no wait.
    return Engine::Time::GetRealtimeSinceStartup() * 1000.0 > static_cast<double>(GetIntParam(EXTRAPARAM_TIMEBEFORE));
}

// Counts a boot on the first call in a run and remembers the answer, so later calls do not count
// again. With bootsBeforeFirst 2, runs one and two raise the counter to 1 and 2 and refuse, and
// run three shows and resets it to 0. From then on bootsBetween is the limit. Runs that do not ask
// are not counted.
bool CrossPromotionLocation::CanShow_BootsBetween()
{
    const auto known = s_canShowCrossPromotionBootsBetween.find(m_name);
    if (known != s_canShowCrossPromotionBootsBetween.end()) {
        return known->second;
    }
    int counter = GetInt(BucketCrossPromotion::CROSSPROMO_BOOT_COUNTER, 0, m_name);
    const bool first = GetBool(BucketCrossPromotion::CROSSPROMO_BOOT_FIRST, m_name);
    bool show = false;
    const int limit = GetIntParam(first ? EXTRAPARAM_BOOTSBETWEEN : EXTRAPARAM_BOOTSBEFOREFIRST);
    if (counter < limit) {
        ++counter;
    } else {
        if (!first) {
            SetBool(BucketCrossPromotion::CROSSPROMO_BOOT_FIRST, true, m_name);
        }
        show = true;
        counter = 0;
    }
    SetInt(BucketCrossPromotion::CROSSPROMO_BOOT_COUNTER, counter, m_name);
    s_canShowCrossPromotionBootsBetween[m_name] = show;
    return show;
}

// A yes uses up the allowance: it zeroes the saved counter, so call this only when an ad will
// follow. Before the first showing only adsBeforeFirst counts. Afterwards both limits must be met:
// with adsBetween 3 and a session minimum of 2, a counter of 3 still refuses while the session has
// seen 1 ad.
bool CrossPromotionLocation::CanShow_AdsBetween()
{
    const int counter = GetInt(BucketCrossPromotion::CROSSPROMO_ADD_COUNTER, 0, m_name);
    const bool first = GetBool(BucketCrossPromotion::CROSSPROMO_ADD_FIRST, m_name);
    if (first) {
        if (counter < GetIntParam(EXTRAPARAM_ADSBETWEEN) ||
            s_adsThisSession < GetIntParam(EXTRAPARAM_MINIMUNADSBEFOREPERSESSION)) {
            return false;
        }
    } else {
        if (counter < GetIntParam(EXTRAPARAM_ADSBEFOREFIRST)) {
            return false;
        }
        SetBool(BucketCrossPromotion::CROSSPROMO_ADD_FIRST, true, m_name);
    }
    SetInt(BucketCrossPromotion::CROSSPROMO_ADD_COUNTER, 0, m_name);
    return true;
}

// The saved counter belongs to this location, but the session count is common to all, so calling
// this on several locations for one ad raises the session count several times.
void CrossPromotionLocation::IncreaseAdsBetweenCounter()
{
    SetInt(BucketCrossPromotion::CROSSPROMO_ADD_COUNTER,
           GetInt(BucketCrossPromotion::CROSSPROMO_ADD_COUNTER, 0, m_name) + 1, m_name);
    ++s_adsThisSession;
}

float CrossPromotionLocation::GetDelayBeforeClose() const
{
    // Milliseconds to seconds: 1500 gives 1.5.
    return static_cast<float>(GetIntParam(EXTRAPARAM_DELAYBEFORECLOSE)) / 1000.0f;
}

// Missing location info reads as 0, which the pacing checks take as no limit.
std::int32_t CrossPromotionLocation::GetIntParam(std::string_view key) const
{
    return m_locationInfo ? CrossPromotionLocationExtension::GetParam(*m_locationInfo, std::string(key), 0) : 0;
}

bool CrossPromotionLocation::GetBoolParam(std::string_view key) const
{
    return m_locationInfo && CrossPromotionLocationExtension::GetParam(*m_locationInfo, std::string(key), false);
}

bool CrossPromotionLocation::Muted() const
{
    return m_locationInfo && m_locationInfo->mute;
}

bool CrossPromotionLocation::ShowAds() const
{
    return m_locationInfo && m_locationInfo->showAds;
}

bool CrossPromotionLocation::IsEmptyAd() const
{
    return m_currentAd && m_currentAd->status == "empty";
}

std::int32_t CrossPromotionLocation::GetLoopCount() const
{
    return m_currentAd ? m_currentAd->loopCount : 0;
}

std::int64_t CrossPromotionLocation::GetTimer() const
{
    return m_currentAd ? m_currentAd->timer : 0;
}

std::string CrossPromotionLocation::GetActionUrl() const
{
    return m_currentAd ? m_currentAd->actionUrl : std::string();
}

// None tells the caller to fall back to the picture: there is no current ad, no video address or
// no cache, or the cache has no file to offer.
std::optional<std::string> CrossPromotionLocation::GetVideoPath() const
{
    if (!m_currentAd || m_currentAd->videoUrl.empty() || m_cache == nullptr) {
        return std::nullopt;
    }
    return m_cache->GetCachedVideo(m_currentAd->videoUrl);
}

std::optional<std::string> CrossPromotionLocation::GetImage() const
{
    if (!m_currentAd || m_currentAd->backupImageUrl.empty()) {
        return std::nullopt;
    }
    const std::string host = Platform::Configuration::GetString(CONTENT_HOST_SETTING);
    if (host.empty()) {
        return std::nullopt;
    }
    // The two are joined as they stand, with no separator put between them.
    return host + m_currentAd->backupImageUrl;
}

// The index may already be past the end; the previous ad then stays current and only an error is
// logged.
void CrossPromotionLocation::UpdateAd()
{
    if (IndexInRange()) {
        m_currentAd = m_ads[static_cast<std::size_t>(m_index)];
    } else {
        Debugger::Error("UpdateAd() no current Ad to update to. Index is out of range");
    }
}

// Moves to the next ad and saves at once, so a restart resumes there. With 3 ads, index 2 becomes
// 0 in a looping list and 3 otherwise, which makes CanShow false.
std::int32_t CrossPromotionLocation::BumpIndex()
{
    ++m_index;
    if (GetBoolParam(EXTRAPARAM_LOOPLIST) && m_index >= AdsCount()) {
        m_index = 0;
    }
    SaveIndex();
    return m_index;
}

// Looks one place ahead without moving the index, wrapping only for a looping list. Call it before
// BumpIndex, or it skips an ad.
void CrossPromotionLocation::CacheNext()
{
    int next = m_index + 1;
    if (next >= AdsCount() && GetBoolParam(EXTRAPARAM_LOOPLIST)) {
        next = 0;
    }
    if (next >= 0 && next < AdsCount() && m_cache != nullptr) {
        m_cache->CacheVideo(m_ads[static_cast<std::size_t>(next)]->videoUrl);
    }
}

// Neither the index nor the saved hash is adjusted here; Initialise must follow once the list is
// complete.
void CrossPromotionLocation::AddAd(std::shared_ptr<Ad> ad)
{
    m_ads.push_back(std::move(ad));
}

// The current ad is held separately and survives, so a showing in progress can still read its
// timer and addresses.
void CrossPromotionLocation::ClearAds()
{
    m_ads.clear();
}

} // namespace ZRCrossPromotion::CrossPromotion
